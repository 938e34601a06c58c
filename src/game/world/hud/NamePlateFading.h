#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"

#include <vector>

namespace tolvaris {

/// How plates fade in and out once they are laid out. A plate that is clear fades in, and one that gives way fades
/// out; one that is too small to be read, or that the screen's edge would cut or touch, is hidden at once, not even
/// fading, until it is whole. Where plates take turns, the one that comes waits until the one giving way has gone:
/// their texts are never seen over each other.
class NamePlateFading {
public:
    /// Starts an update in which a plate shows whole within `screen`, in pixels, and fades by `step` a frame.
    void Begin(const Rect& screen, float step);
    /// Whether a plate, `readable` or not, is whole at `at`.
    bool IsWhole(bool readable, const Rect& at) const;
    /// Where a plate shows whole, in pixels.
    const Rect& Screen() const { return screen; }
    /// How a plate laid out `clear`, or not, and `whole`, or not, fades.
    static LaidOutPlate::Fade Chosen(bool clear, bool whole);
    /// Notes which of the laid out `plates` are giving way and still seen, with `gapPixels` round each.
    void FindGivingWay(const std::vector<LaidOutPlate>& plates, float gapPixels);
    /// Fades the plate a frame's step, to at most `most`; one on a pickup fades out `pickupShare` times faster.
    void Fade(const LaidOutPlate& plate, float most, float pickupShare) const;

private:
    Rect screen{};
    float step = 1;
    std::vector<Rect> givingWay;
};

} // namespace tolvaris
