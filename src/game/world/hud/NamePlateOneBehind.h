#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"
#include "game/world/hud/ScreenCells.h"

#include <functional>
#include <optional>

namespace tolvaris {

class NamePlateHeads;

/// Keeps a name off one who stands behind its owner and shows no name of his own, such as a mob behind a signpost:
/// on him, right beside or right over him, or level with him near enough to be read as his, name and figure would read
/// as one. The name slides aside at its height, still over its own owner, the shorter way that is clear; where it has
/// no room there, it comes down as far as the top of its owner, slid as far aside; where it has none there either, it
/// gives way. It never sinks lower: sunk onto its owner, it would hide his face.
class NamePlateOneBehind {
public:
    /// How far a plate shown at `shown` slides to the right, or, where `side` is below 0, to the left, to lie on, level
    /// with him within its own length of his side, or right over the head of none who stands behind its owner and
    /// whose own name does not show; none where it would no longer span its owner's middle. Its owner has a head.
    std::optional<float> Slide(const NamePlateHeads& heads, const LaidOutPlate& plate, const Rect& shown,
                               float side) const;
    /// Looks for a place off those behind its owner for a plate that minds heads and has text and a head, standing at
    /// `rise` above its point, where it was found `clear` or not. A place it moves to must pass `isClear`. Tells
    /// whether it has a clear place, and where, in `rise` and `slide`.
    bool StepOff(const NamePlateHeads& heads, const LaidOutPlate& plate, const PlateStand& stand, bool clear,
                 const std::function<bool(const Rect&)>& isClear, float& rise, float& slide) const;

private:
    /// The heads found near a plate as it slides.
    mutable ScreenCells::Found near;
};

} // namespace tolvaris
