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

double WanderPeriod(std::int64_t seed) {
    return static_cast<double>(seed % 100) / 100 * 6 + 5;
}

} // namespace

std::int64_t WanderStep(std::int64_t seed, DateTime serverTime) {
    return SaturateCast<std::int32_t>((serverTime - wanderEpoch).TotalSeconds() / WanderPeriod(seed));
}

DateTime WanderStepStart(std::int64_t seed, std::int64_t step) {
    return wanderEpoch.AddSeconds(static_cast<double>(step) * WanderPeriod(seed));
}

Vec3 WanderDirection(std::int64_t seed, std::int64_t step) {
    const std::int64_t x = (seed % 100 * step + seed % 10) % 100;
    const std::int64_t z = WrapAdd(WrapMul(seed / 100, step), seed / 10 % 10) % 100;
    return {static_cast<float>(x) / 100 - 0.5f, 0, static_cast<float>(z) / 100 - 0.5f};
}

Vec3 StableWanderDirection(std::int64_t seed, DateTime serverTime) {
    return WanderDirection(seed, WanderStep(seed, serverTime));
}

void WorldObjectMovement::SetModel(Animator* animator, bool useNavmesh) {
    rest.reset();
    objectAnimator = animator;
    toldGait.reset();
    agent->SetEnabled(useNavmesh);
    agent->SetStoppingDistance(Random::Range(3, 6));
}

void WorldObjectMovement::Chase(Vec3 heroPosition, std::int64_t seed, Vec3 wanderDirection) {
    rest.reset();
    EnableAgent();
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
    // A mob that stands at its target, turned to where it looked, does nothing until its direction changes: each frame
    // would step by nothing and turn by nothing. That frame is left out, but only for the same frame time, which a
    // turn's result depends on.
    const float deltaTime = DeltaTime();
    if (rest && rest->home == home && rest->wanderDirection == wanderDirection && rest->deltaTime == deltaTime &&
        rest->mayMove == mayMove && !isAggroFollowing && agent->IsEnabled() && Object().Position() == rest->position &&
        visualRoot->LocalRotation() == rest->rotation && visualRoot->IsActiveSelf() == rest->isVisualActive)
        return;
    rest.reset();
    EnableAgent();
    const Vec3 target = home + wanderDirection * moveDistance;
    wanderTarget = target;
    if (isAggroFollowing) {
        Return(target);
        return;
    }

    const Vec3 position = Object().Position();
    Vec3 way = target - position;
    const bool steps = mayMove && way != Vec3(0);
    if (steps) {
        const float hurry = (glm::length(way) - catchUpDistance) * moveSpeed;
        StepTowards(target, std::max(minMoveSpeed, std::min(hurry, maxMoveSpeed)));
        way = target - Object().Position();
    }
    const bool isVisualActive = visualRoot->IsActiveSelf();
    if (!isVisualActive) {
        if (!steps)
            rest = Rest{home, wanderDirection, deltaTime, mayMove, position, visualRoot->LocalRotation(), false};
        return;
    }
    const bool isWalking = glm::length(way) >= 0.3f;
    const Vec3 lookedAt = lookDirection;
    if (isWalking)
        lookDirection = Normalized(Level(way));
    const std::optional<Gait> gaitBefore = toldGait;
    const Quat rotation = visualRoot->LocalRotation();
    Animate(isWalking, 1);
    TurnTowards(lookDirection);
    const bool gaitKept = gaitBefore.has_value() == toldGait.has_value() &&
                          (!toldGait || (gaitBefore->isWalking == toldGait->isWalking &&
                                         gaitBefore->playbackSpeed == toldGait->playbackSpeed));
    if (!steps && lookedAt == lookDirection && (gaitKept || !objectAnimator) && visualRoot->LocalRotation() == rotation)
        rest = Rest{home, wanderDirection, deltaTime, mayMove, position, rotation, true};
}

void WorldObjectMovement::EnableAgent() {
    // Switching on what is on would still have the engine look at it, for every mob each frame.
    if (!agent->IsEnabled())
        agent->SetEnabled(true);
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
    rest.reset();
    agent->SetStopped(true);
    isAggroFollowing = false;
}

void WorldObjectMovement::StepTowards(Vec3 target, float speed) {
    const Vec3 position = MoveTowards(Object().Position(), target, speed * DeltaTime());
    Object().SetPosition(position);
    if (listener)
        listener->Moved(position);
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
    if (name == walkParameter) {
        toldGait.reset();
        rest.reset();
    }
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
