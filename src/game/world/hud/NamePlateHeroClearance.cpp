#include "game/world/hud/NamePlateHeroClearance.h"

#include "engine/render/Camera.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/ScreenRects.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

float DistanceTo(const Rect& rect, Vec2 point) {
    return glm::length(glm::max(glm::max(rect.min - point, point - rect.max), Vec2(0)));
}

} // namespace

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

bool NamePlateHeroClearance::StandsBehind(const WorldObjectInterfaceView& owner, float by) const {
    const SceneObject* const hero = rig ? rig->FollowTransform() : nullptr;
    if (!figure || !hero)
        return false;
    // Both are measured at their feet, on the ground, where a plate's height does not tell.
    const Camera& camera = rig->TargetCamera();
    return camera.WorldToViewportPoint(hero->Position()).z > camera.WorldToViewportPoint(owner.OwnerPoint(0)).z + by;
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

float NamePlateHeroClearance::RiseToReadAsItsOwn(const Rect& at, const Rect& own, float headShare) const {
    if (!figure)
        return 0;
    const Rect head{{figure->min.x, figure->max.y - headShare * figure->Height()}, figure->max};
    const Vec2 foot(at.Center().x, at.min.y);
    const float keep = std::min(DistanceTo(own, foot), 2 * at.Height()) + 1;
    if (DistanceTo(head, foot) >= keep || foot.y < head.min.y)
        return 0;
    // Above his head by as much as that, where it stands beside him that far.
    const float across = std::max({0.0f, head.min.x - foot.x, foot.x - head.max.x});
    return across >= keep ? 0 : head.max.y + std::sqrt(keep * keep - across * across) + 1 - foot.y;
}

void NamePlateHeroClearance::KeepNearerItsOwn(const PlateStand& stand, const Rect& own, float headShare, float rise,
                                              float& slide) const {
    if (!figure)
        return;
    const Rect head{{figure->min.x, figure->max.y - headShare * figure->Height()}, figure->max};
    const auto distance = DistanceTo;
    const auto footAt = [](const Rect& at) { return Vec2(at.Center().x, at.min.y); };
    const float point = stand.At(rise).Center().x;
    float by = slide;
    // Each step takes it further from his head the same way, so this ends; a few are enough, as its way to its own
    // owner changes little as it goes.
    for (int step = 0; step < 4; ++step) {
        const Rect at = stand.At(rise, by);
        const Vec2 foot = footAt(at);
        const float keep = std::min(distance(own, foot), 2 * at.Height());
        if (distance(head, foot) >= keep + 1) {
            slide = by;
            return;
        }
        // Aside from his head by as much as that, beside it at the height of its foot, and a pixel more.
        const float high = std::max({0.0f, foot.y - head.max.y, head.min.y - foot.y});
        const float across = std::sqrt(std::max(0.0f, (keep + 2) * (keep + 2) - high * high));
        const float to = foot.x < head.Center().x ? head.min.x - across : head.max.x + across;
        by += to - foot.x;
        if (const Rect there = stand.At(rise, by); point < there.min.x || point > there.max.x)
            return;
    }
}

} // namespace tolvaris
