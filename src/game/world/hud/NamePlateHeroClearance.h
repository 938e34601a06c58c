#pragma once

#include "engine/platform/Math.h"
#include "game/world/hud/LaidOutPlate.h"

#include <optional>

namespace tolvaris {

class CameraRig;
class WorldObjectInterfaceView;

/// Keeps names clear of the followed hero: of his figure, and of all that is drawn of him, his hair and his sword too,
/// by a line of their text, for a name right by his hair would read as his, or crowd him. The focused name rises above
/// him rather than cover him; one that minds no head slides aside off him, still over its own owner.
class NamePlateHeroClearance {
public:
    /// Starts an update: the hero is where `rig` shows him, if it follows one, and plates keep `gapPixels` apart. What
    /// is drawn of him is worked out again, once a plate near him asks.
    void Begin(const CameraRig* rig, float gapPixels);
    /// The hero's figure on the screen, in pixels; none while no hero is followed.
    const std::optional<Rect>& Figure() const { return figure; }
    /// How far a plate that is lifted by `lift` and shown at `shown` must stand above its point to clear the hero.
    float RiseOver(const Rect& shown, float lift) const;
    /// Whether he stands more than `by` metres farther from the camera than the feet of `owner`: a name risen over his
    /// head from that one's then floats over his figure, off its own owner.
    bool StandsBehind(const WorldObjectInterfaceView& owner, float by) const;
    /// Whether a plate shown at `at` lies on his figure, or too near what is drawn of him.
    bool IsOn(const LaidOutPlate& plate, const Rect& at) const;
    /// Moves a plate that minds no head, standing at `rise` and slid `slide`, off him as he is drawn: aside, still over
    /// its owner, or, where it is what the player walks up to and rising is the shorter way, over him. Where it would
    /// have to slide off its owner, it stays at `slid`, where it stood.
    void KeepOff(const LaidOutPlate& plate, const PlateStand& stand, float slid, float& rise, float& slide) const;
    /// Slides a plate that minds no head, standing at `rise` and slid `slide`, away from the followed hero's head,
    /// which stands at `headShare` of his figure's top, where its foot would lie nearer his head than its own owner's
    /// `own` and within two of its heights: there it reads as his name, the more so where a mark stands between it and
    /// its owner. It stays over its owner; where that leaves no such place, it keeps where it was.
    void KeepNearerItsOwn(const PlateStand& stand, const Rect& own, float headShare, float rise, float& slide) const;
    /// How much higher a plate shown at `at` must stand for its foot to lie no nearer the followed hero's head than its
    /// owner's `own`, or else two of its heights from his head; 0 where it does.
    float RiseToReadAsItsOwn(const Rect& at, const Rect& own, float headShare) const;
    /// All that is drawn of the followed hero, where a plate shown at `shown` comes near his figure; none elsewhere,
    /// where it is not worked out, for that walks every corner of his meshes.
    const std::optional<Rect>& AsDrawnNear(const Rect& shown) const;

private:
    /// How far a plate keeps from the hero as drawn: a line of its text.
    float KeepFrom(const LaidOutPlate& plate) const;

    const CameraRig* rig = nullptr;
    std::optional<Rect> figure;
    float gapPixels = 0;
    /// The hero as drawn, once a plate near him has asked in this update.
    mutable std::optional<std::optional<Rect>> asDrawn;
};

} // namespace tolvaris
