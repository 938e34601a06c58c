#include "game/world/objects/WorldObjectSight.h"

#include "engine/scene/SceneObject.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/objects/WorldObjectWakeList.h"

#include <cmath>

namespace tolvaris {
namespace {

/// How far beyond the view's edges, as a share of its half, anything may still show: a name plate reaches in from
/// its overhang, and a tenth more is kept for the camera's turn and zoom within a frame.
constexpr float reachShare = (1 + 2 * WorldObjectInterfaceView::overhang) * 1.1f;

} // namespace

void WorldObjectSight::Look(const Camera* camera, std::optional<Vec3> heroFeet) {
    view = WidenedView::Of(camera, reachShare);
    hero = heroFeet;
    ++looks;
}

bool WorldObjectSight::Matters(Vec3 centre, float radius) const {
    if (closed || !view || view->Sees(centre, radius))
        return true;
    if (!hero)
        return false;
    const Vec2 apart(centre.x - hero->x, centre.z - hero->z);
    return glm::dot(apart, apart) < nearHero * nearHero || !std::isfinite(glm::dot(apart, apart));
}

std::uint32_t WorldObjectSight::Hold(WorldObjectMovement& movement, Vec3 drawn, Quat rotation, float radius,
                                     float lift) {
    held.push_back({drawn, drawn, radius, lift, &movement, rotation});
    return static_cast<std::uint32_t>(held.size() - 1);
}

void WorldObjectSight::StartStroll(std::uint32_t slot, const Stroll& stroll) {
    Held& each = held[slot];
    each.strolls = true;
    each.stroll = stroll;
    // Not walked in this look yet.
    each.stroll.look = looks - 1;
}

WorldObjectSight::Stroll WorldObjectSight::EndStroll(std::uint32_t slot) {
    held[slot].strolls = false;
    return held[slot].stroll;
}

void WorldObjectSight::HandBack(Held& each) {
    // Its movement takes its strolls back, and its view has this frame's turn in full: nothing of the frame is done.
    each.movement->HandedBack();
}

void WorldObjectSight::WalkStrolls(DateTime serverTime, float deltaTime) {
    // Each as WorldObjectMovement::Wander walks a mob whose model is left behind. Handing one back keeps every slot
    // where it is.
    for (Held& each : held) {
        if (!each.strolls)
            continue;
        const Vec3 up(0, each.lift, 0);
        if (Matters(each.position + up, each.radius) || Matters(each.drawn + up, each.radius)) {
            HandBack(each);
            continue;
        }
        Stroll& stroll = each.stroll;
        // Close to a change of its wander step the mob takes its own turn, which reads the server's time later in
        // the frame and may find the next step.
        if (WanderStep(stroll.seed, serverTime.AddSeconds(-WorldObjectWakeList::margin)) !=
            WanderStep(stroll.seed, serverTime.AddSeconds(WorldObjectWakeList::margin))) {
            HandBack(each);
            continue;
        }
        if (const std::int64_t step = WanderStep(stroll.seed, serverTime); step != stroll.step) {
            stroll.step = step;
            stroll.target = stroll.home + WanderDirection(stroll.seed, step) * stroll.moveDistance;
        }
        const Vec3 target = stroll.target;
        Vec3 position = each.position;
        Vec3 way = target - position;
        const bool steps = stroll.mayMove && way != Vec3(0);
        if (steps) {
            const float speed = StrollSpeed(glm::length(way), stroll.catchUpDistance, stroll.moveSpeed,
                                            stroll.minMoveSpeed, stroll.maxMoveSpeed);
            position = MoveTowards(position, target, speed * deltaTime);
            way = target - position;
        }
        const bool isWalking = glm::length(way) >= 0.3f;
        // A new gait is told to the animator in the mob's own turn, when the animator takes it.
        if (stroll.hasAnimator && isWalking != stroll.walking) {
            HandBack(each);
            continue;
        }
        const Vec3 lookDirection = isWalking ? Normalized(Vec3(way.x, 0, way.z)) : stroll.lookDirection;
        const Quat rotation =
            lookDirection == Vec3(0) ? each.rotation : TurnedTowards(each.rotation, lookDirection, deltaTime);
        // One that comes to rest is put where it stands, by its own turn.
        if (!steps && lookDirection == stroll.lookDirection && rotation == each.rotation) {
            HandBack(each);
            continue;
        }
        each.position = position;
        each.rotation = rotation;
        stroll.lookDirection = lookDirection;
        stroll.look = looks;
    }
}

void WorldObjectSight::Drop(std::uint32_t slot) {
    if (slot >= held.size())
        return;
    if (slot + 1 != held.size()) {
        held[slot] = held.back();
        held[slot].movement->MoveHeld(slot);
    }
    held.pop_back();
}

void WorldObjectSight::LetGoInSight(const Camera* camera) {
    const std::optional<WidenedView> now = WidenedView::Of(camera, reachShare);
    // Backwards, as letting go moves the last one into the slot.
    for (std::size_t i = held.size(); i-- > 0;) {
        if (i >= held.size())
            continue;
        const Held& each = held[i];
        const Vec3 up(0, each.lift, 0);
        if (!now || now->Sees(each.position + up, each.radius) || now->Sees(each.drawn + up, each.radius))
            each.movement->LetGo();
    }
}

void WorldObjectSight::Close() {
    closed = true;
    while (!held.empty())
        held.back().movement->LetGo();
}

} // namespace tolvaris
