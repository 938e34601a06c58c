#include "game/world/objects/WorldObjectMovement.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/DebugLines.h"

namespace tolvaris {
namespace {

/// The start of 2024.
constexpr DateTime wanderEpoch{638'396'640'000'000'000};
constexpr float offMeshSpeed = 1;
constexpr float turnRate = 15;
constexpr std::string_view walkParameter = "Walk";

Vec3 Level(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

} // namespace

Vec3 StableWanderDirection(std::int64_t seed, DateTime serverTime) {
    const double period = static_cast<double>(seed % 100) / 100 * 6 + 5;
    const std::int64_t step = SaturateCast<std::int32_t>((serverTime - wanderEpoch).TotalSeconds() / period);
    const std::int64_t x = (seed % 100 * step + seed % 10) % 100;
    const std::int64_t z = WrapAdd(WrapMul(seed / 100, step), seed / 10 % 10) % 100;
    return {static_cast<float>(x) / 100 - 0.5f, 0, static_cast<float>(z) / 100 - 0.5f};
}

void WorldObjectMovement::SetModel(Animator* animator, bool useNavmesh) {
    objectAnimator = animator;
    toldGait.reset();
    agent->SetEnabled(useNavmesh);
    agent->SetStoppingDistance(Random::Range(3, 6));
}

void WorldObjectMovement::Chase(Vec3 heroPosition, std::int64_t seed, Vec3 wanderDirection) {
    agent->SetEnabled(true);
    if (agent->IsOnNavMesh()) {
        agent->SetDestination(heroPosition + wanderDirection * 2.0f);
        agent->SetStoppingDistance(static_cast<float>(seed % 1000) * 2 / 1000 + 1);
        agent->SetStopped(false);
    } else {
        StepTowards(heroPosition, offMeshSpeed);
        agent->SetEnabled(false);
    }
    isAggroFollowing = true;
    TurnTowards(Level(heroPosition - Object().Position()));
    AnimateFromAgent();
}

void WorldObjectMovement::Wander(Vec3 home, Vec3 wanderDirection, bool mayMove) {
    agent->SetEnabled(true);
    const Vec3 target = home + wanderDirection * moveDistance;
    wanderTarget = target;
    if (isAggroFollowing) {
        Return(target);
        return;
    }

    Vec3 way = target - Object().Position();
    if (mayMove && way != Vec3(0)) {
        const float hurry = (glm::length(way) - catchUpDistance) * moveSpeed;
        StepTowards(target, std::max(minMoveSpeed, std::min(hurry, maxMoveSpeed)));
        way = target - Object().Position();
    }
    if (!visualRoot->IsActiveSelf())
        return;
    const bool isWalking = glm::length(way) >= 0.3f;
    if (isWalking)
        lookDirection = Normalized(Level(way));
    Animate(isWalking, 1);
    TurnTowards(lookDirection);
}

void WorldObjectMovement::Return(Vec3 target) {
    float remaining = 0;
    if (agent->IsOnNavMesh()) {
        agent->SetDestination(target);
        agent->SetStoppingDistance(0);
        TurnTowards(Level(agent->DesiredVelocity()));
        remaining = agent->RemainingDistance();
    } else {
        StepTowards(target, offMeshSpeed);
        remaining = glm::distance(Object().Position(), target);
    }
    if (remaining < 0.5f)
        EndChase();
    AnimateFromAgent();
}

void WorldObjectMovement::EndChase() {
    agent->SetStopped(true);
    isAggroFollowing = false;
}

void WorldObjectMovement::StepTowards(Vec3 target, float speed) {
    const Vec3 position = MoveTowards(Object().Position(), target, speed * DeltaTime());
    Object().SetPosition(position);
    moved.Raise(position);
}

void WorldObjectMovement::TurnTowards(Vec3 direction) {
    if (direction != Vec3(0))
        visualRoot->SetLocalRotation(
            Slerp(visualRoot->LocalRotation(), LookRotation(direction), DeltaTime() * turnRate));
}

void WorldObjectMovement::AnimateFromAgent() {
    const float speed = glm::length(agent->Velocity());
    Animate(speed > 0.2f, std::clamp(speed, 1.0f, 2.0f));
}

void WorldObjectMovement::Animate(bool isWalking, float playbackSpeed) {
    if (!objectAnimator || (toldGait && toldGait->isWalking == isWalking && toldGait->playbackSpeed == playbackSpeed))
        return;
    toldGait = Gait{isWalking, playbackSpeed};
    objectAnimator->SetBool(walkParameter, isWalking);
    objectAnimator->SetSpeed(playbackSpeed);
}

void WorldObjectMovement::SetAnimationState(std::string_view name) {
    if (objectAnimator)
        objectAnimator->SetTrigger(name);
}

void WorldObjectMovement::SetAnimationBool(std::string_view name, bool value) {
    if (name == walkParameter)
        toldGait.reset();
    if (objectAnimator)
        objectAnimator->SetBool(name, value);
}

void WorldObjectMovement::DrawGuides(DebugLines& lines) const {
    constexpr Color yellow{1, 1, 0, 1};
    lines.AddSphere(Object().Position(), 1, yellow);
    if (wanderTarget)
        lines.AddSphere(*wanderTarget, 0.5f, yellow);
}

} // namespace tolvaris
