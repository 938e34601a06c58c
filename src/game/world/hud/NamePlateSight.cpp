/*
 * Tells whether a plate's owner is hidden from the eye that Begin sets, casting at most one ray
 * and keeping the answer in the plate itself. Begin clears no kept answer, so a plate that still
 * holds one repeats it under a new eye.
 */
#include "game/world/hud/NamePlateSight.h"

#include "engine/nav/Physics.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/HeroSightline.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

namespace tolvaris {

void NamePlateSight::Begin(const SceneManager& walls, std::optional<Vec3> from, HeroSightline* seenThrough,
                           float ownerShare) {
    scenes = &walls;
    eye = from;
    sightline = seenThrough;
    share = ownerShare;
}

bool NamePlateSight::IsOutOfSight(const WorldObjectInterfaceView& view, Vec3 from) const {
    // What the owner stands on or in, near the point, is no wall between him and the player.
    constexpr float own = 0.3f;
    const Vec3 toOwner = view.OwnerPoint(share) - from;
    const float distance = glm::length(toOwner);
    // An owner 10 away is tested over 9.7; at 0.3 or nearer no ray is cast, so its length stays
    // above zero.
    if (distance <= own)
        return false;
    const auto hit = scenes->System<Physics>().Raycast({from, toOwner}, distance - own, LayerMask::All(),
                                                       Physics::Solids::Obstacles);
    return hit && (!sightline || sightline->Hides(hit->collider->Object(), from, from + toOwner));
}

bool NamePlateSight::IsOwnerBehindAWall(const LaidOutPlate& plate) const {
    if (!eye)
        return false;
    if (!plate.ownerBehindAWall)
        plate.ownerBehindAWall = IsOutOfSight(*plate.view, *eye);
    return *plate.ownerBehindAWall;
}

bool NamePlateSight::HidesName(const LaidOutPlate& plate) const {
    // The ray comes last, so a focused plate, or one not shown, costs none here.
    if (!plate.outOfSight)
        plate.outOfSight = eye && plate.shown && !plate.view->IsFocused() && IsOwnerBehindAWall(plate);
    return *plate.outOfSight;
}

} // namespace tolvaris
