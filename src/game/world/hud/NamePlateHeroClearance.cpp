#include "game/world/hud/NamePlateHeroClearance.h"

#include "game/world/camera/CameraRig.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {

void NamePlateHeroClearance::Begin(const CameraRig* value, float gap) {
    rig = value;
    gapPixels = gap;
    asDrawn.reset();
    figure = rig ? rig->FollowedOnScreen() : std::nullopt;
}

float NamePlateHeroClearance::RiseOver(const Rect& shown, float lift) const {
    if (!figure)
        return 0;
    const Rect unlifted{shown.min - Vec2(0, lift), shown.max - Vec2(0, lift)};
    return figure->Overlaps(Grown(unlifted, gapPixels)) ? figure->max.y + gapPixels - unlifted.min.y : 0;
}

const std::optional<Rect>& NamePlateHeroClearance::AsDrawnNear(const Rect& shown) const {
    static const std::optional<Rect> none;
    // His hair and his sword reach out of his figure by less than half its height.
    if (!figure || !Grown(*figure, 0.5f * figure->Height()).Overlaps(shown))
        return none;
    if (!asDrawn)
        asDrawn = rig ? rig->FollowedAsDrawn() : std::nullopt;
    return *asDrawn;
}

float NamePlateHeroClearance::KeepFrom(const LaidOutPlate& plate) const {
    return std::max(gapPixels, plate.view->SmallestLinePixels() + 1);
}

bool NamePlateHeroClearance::IsOn(const LaidOutPlate& plate, const Rect& at) const {
    if (figure && figure->Overlaps(Grown(at, gapPixels)))
        return true;
    const std::optional<Rect>& drawn = AsDrawnNear(at);
    return drawn && drawn->Overlaps(Grown(at, KeepFrom(plate)));
}

void NamePlateHeroClearance::KeepOff(const LaidOutPlate& plate, const PlateStand& stand, float slid, float& rise,
                                     float& slide) const {
    const std::optional<Rect>& drawn = AsDrawnNear(stand.At(rise));
    if (!drawn)
        return;
    const Rect at = stand.At(rise);
    const float keep = KeepFrom(plate);
    if (!drawn->Overlaps(Grown(at, keep)))
        return;
    const float aside =
        at.Center().x < drawn->Center().x ? drawn->min.x - keep - 1 - at.max.x : drawn->max.x + keep + 1 - at.min.x;
    const float over = drawn->max.y + keep + 1 - at.min.y;
    const bool mayRise = plate.view->IsFocused() && over > 0;
    if (std::abs(aside) <= 0.5f * at.Width() && (!mayRise || std::abs(aside) <= over))
        slide = aside;
    else if (mayRise)
        rise += over;
    else
        // Where it would have to slide off its owner, it stays where it stood and gives way there, should the hero
        // have come onto it: back in its own place it would leap onto him as it faded.
        slide = slid;
}

} // namespace tolvaris
