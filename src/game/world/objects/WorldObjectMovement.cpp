/*
 * Strolls, chases and returns a world object, one step a frame. While `held` is set, the model
 * stays where it was left and the sight's slot keeps the true position and rotation; Position,
 * Turn, StepTowards and TurnTowards hide the difference, and LetGo writes the slot back to the
 * object. Chasing and returning let go first, because the agent works on the object itself. `rest`
 * and `toldGait` remember the last outcome to save work, and are cleared where something else may
 * have made them stale.
 */
#include "game/world/objects/WorldObjectMovement.h"

#include "core/Arithmetic.h"
#include "core/Random.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/DebugLines.h"
#include "game/world/objects/WorldObjectSight.h"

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

// For seeds from 0 up this lies between 5 and 10.94 seconds: seed 250 gives 50 / 100 * 6 + 5 = 8.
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
    // Seed 1234 at step 3 gives x = (34 * 3 + 4) % 100 = 6 and z = (12 * 3 + 3) % 100 = 39, so the
    // direction is (-0.44, 0, -0.11). WanderStep keeps steps within 32 bits, so the product for x
    // cannot overflow; seed / 100 may be large, so z wraps instead.
    const std::int64_t x = (seed % 100 * step + seed % 10) % 100;
    const std::int64_t z = WrapAdd(WrapMul(seed / 100, step), seed / 10 % 10) % 100;
    return {static_cast<float>(x) / 100 - 0.5f, 0, static_cast<float>(z) / 100 - 0.5f};
}

Vec3 StableWanderDirection(std::int64_t seed, DateTime serverTime) {
    return WanderDirection(seed, WanderStep(seed, serverTime));
}

float StrollSpeed(float distance, float catchUpDistance, float moveSpeed, float minMoveSpeed, float maxMoveSpeed) {
    // With the component's default values, a distance of 4.5 gives a speed of 2.5, a distance of 1
    // is raised from -1 to 1, and a distance of 10 is cut from 8 to 3.
    const float hurry = (distance - catchUpDistance) * moveSpeed;
    return std::max(minMoveSpeed, std::min(hurry, maxMoveSpeed));
}

Quat TurnedTowards(Quat rotation, Vec3 direction, float deltaTime) {
    // Each frame closes a share of the angle that is left, 0.3 of it at 0.02 seconds, so the turn
    // slows as it nears the direction.
    return Slerp(rotation, LookRotation(direction), deltaTime * turnRate);
}

void WorldObjectMovement::SetSight(std::shared_ptr<WorldObjectSight> value, float radius, float lift) {
    // The held slot belongs to the old sight, so it must be given back before that sight is
    // replaced.
    LetGo();
    sight = std::move(value);
    sightRadius = radius;
    sightLift = lift;
}

void WorldObjectMovement::HoldOrLetGo() {
    const Vec3 up(0, sightLift, 0);
    // Both places must be out of sight: where the mob really stands, or it would be missed there,
    // and where its model was left, or a stale one would be seen.
    const bool hold = mayHold && sight && !isAggroFollowing && visualRoot->IsActiveSelf() &&
                      !sight->Matters(Position() + up, sightRadius) &&
                      (!held || !sight->Matters(sight->Drawn(*held) + up, sightRadius));
    if (!hold)
        LetGo();
    else if (!held && PlacesExactly(Object()))
        held = sight->Hold(*this, Object().Position(), visualRoot->LocalRotation(), sightRadius, sightLift);
}

void WorldObjectMovement::LetGo() {
    if (!held)
        return;
    const bool wasStrolling = strolling;
    // Must come before `held` is emptied, since the stroll is fetched by that slot. The listener
    // is called only after the slot is dropped, when Position reads the object again.
    EndStrollOutOfSight();
    const std::uint32_t slot = *std::exchange(held, std::nullopt);
    const Vec3 position = sight->Position(slot);
    const Vec3 drawn = sight->Drawn(slot);
    visualRoot->SetLocalRotation(sight->Rotation(slot));
    sight->Drop(slot);
    if (drawn != position) {
        Object().SetPosition(position);
        if (listener)
            listener->Moved(position);
    }
    if (wasStrolling && listener)
        listener->StrollsAgain();
}

bool WorldObjectMovement::StrollOutOfSight(std::int64_t seed, std::int64_t step, Vec3 home, bool mayMove) {
    // The sight can take over only a plain stroll. The animator must already have been told a gait
    // at speed 1, the speed at which Wander plays it, so that the sight starts from a known state.
    if (!held || !wanderTarget || strolling || rest || isAggroFollowing || sight->IsClosed() ||
        (objectAnimator && (!toldGait || toldGait->playbackSpeed != 1)))
        return false;
    sight->StartStroll(*held, {.home = home,
                               .lookDirection = lookDirection,
                               .target = *wanderTarget,
                               .step = step,
                               .seed = seed,
                               .moveDistance = moveDistance,
                               .catchUpDistance = catchUpDistance,
                               .moveSpeed = moveSpeed,
                               .minMoveSpeed = minMoveSpeed,
                               .maxMoveSpeed = maxMoveSpeed,
                               .mayMove = mayMove,
                               .hasAnimator = objectAnimator != nullptr,
                               .walking = toldGait && toldGait->isWalking});
    strolling = true;
    return true;
}

void WorldObjectMovement::EndStrollOutOfSight() {
    // Clearing the flag here makes a second call harmless.
    if (!std::exchange(strolling, false))
        return;
    const WorldObjectSight::Stroll stroll = sight->EndStroll(*held);
    lookDirection = stroll.lookDirection;
    wanderTarget = stroll.target;
    strolledLook = stroll.look;
}

void WorldObjectMovement::HandedBack() {
    EndStrollOutOfSight();
    if (listener)
        listener->StrollsAgain();
}

std::optional<Vec3> WorldObjectMovement::WanderTarget() const {
    return strolling ? std::optional(sight->StrollOf(*held).target) : wanderTarget;
}

void WorldObjectMovement::OnDestroyed() {
    // Unlike LetGo, this gives up the slot without moving the object or telling the listener.
    strolling = false;
    if (held && sight)
        sight->Drop(*held);
    held.reset();
}

void WorldObjectMovement::SetModel(Animator* animator, bool useNavmesh) {
    LetGo();
    rest.reset();
    objectAnimator = animator;
    // The new animator has been told nothing yet, so the next Animate must pass on its values even
    // if they match the old ones.
    toldGait.reset();
    SetAgentEnabled(useNavmesh);
    agent->SetStoppingDistance(Random::Range(3, 6));
}

void WorldObjectMovement::Chase(Vec3 heroPosition, std::int64_t seed, Vec3 wanderDirection) {
    LetGo();
    rest.reset();
    EnableAgent();
    if (agent->IsOnNavMesh()) {
        agent->SetDestination(heroPosition + wanderDirection * 2.0f);
        // Ranges from 1 to just under 3: seed 2500 gives 500 * 2 / 1000 + 1 = 2.
        agent->SetStoppingDistance(static_cast<float>(seed % 1000) * 2 / 1000 + 1);
        agent->SetStopped(false);
    } else {
        // Off the mesh it heads straight for the hero. The agent is switched off after the step,
        // and the next Chase or Wander switches it on and looks for the mesh again.
        StepTowards(heroPosition, offMeshSpeed);
        SetAgentEnabled(false);
    }
    isAggroFollowing = true;
    TurnTowards(Level(heroPosition - Object().Position()));
    AnimateFromAgent();
}

void WorldObjectMovement::Wander(Vec3 home, Vec3 wanderDirection, bool mayMove) {
    // A mob that stands at its target, turned to where it looked, does nothing until its direction changes: each frame
    // would step by nothing and turn by nothing. That frame is left out, but only for the same frame time, which a
    // turn's result depends on.
    EndStrollOutOfSight();
    const float deltaTime = DeltaTime();
    if (rest && rest->home == home && rest->wanderDirection == wanderDirection && rest->deltaTime == deltaTime &&
        rest->mayMove == mayMove && !isAggroFollowing && agentEnabled && Position() == rest->position &&
        Turn() == rest->rotation && visualRoot->IsActiveSelf() == rest->isVisualActive)
        return;
    rest.reset();
    EnableAgent();
    const Vec3 target = home + wanderDirection * moveDistance;
    wanderTarget = target;
    if (isAggroFollowing) {
        LetGo();
        Return(target);
        return;
    }

    HoldOrLetGo();
    const Vec3 position = Position();
    Vec3 way = target - position;
    // A mob exactly at its target does not step, which is a condition for coming to rest below.
    const bool steps = mayMove && way != Vec3(0);
    if (steps) {
        StepTowards(target, StrollSpeed(glm::length(way), catchUpDistance, moveSpeed, minMoveSpeed, maxMoveSpeed));
        // Measured again after the step, so that gait and look follow the way still left.
        way = target - Position();
    }
    const bool isVisualActive = visualRoot->IsActiveSelf();
    if (!isVisualActive) {
        if (!steps)
            rest = Rest{home, wanderDirection, deltaTime, mayMove, position, visualRoot->LocalRotation(), false};
        return;
    }
    // Closer than this it stands and keeps its last look direction, rather than turning about over
    // tiny distances.
    const bool isWalking = glm::length(way) >= 0.3f;
    const Vec3 lookedAt = lookDirection;
    if (isWalking)
        lookDirection = Normalized(Level(way));
    const std::optional<Gait> gaitBefore = toldGait;
    const Quat rotation = Turn();
    Animate(isWalking, 1);
    TurnTowards(lookDirection);
    const bool gaitKept = gaitBefore.has_value() == toldGait.has_value() &&
                          (!toldGait || (gaitBefore->isWalking == toldGait->isWalking &&
                                         gaitBefore->playbackSpeed == toldGait->playbackSpeed));
    // Rest needs a frame that changed nothing: no step, the same look and gait, and a turn so
    // nearly done that it yields the very same rotation.
    if (!steps && lookedAt == lookDirection && (gaitKept || !objectAnimator) && Turn() == rotation) {
        rest = Rest{home, wanderDirection, deltaTime, mayMove, position, rotation, true};
        // What stands still is put where it stands, so that its frames can be left out.
        LetGo();
    }
}

void WorldObjectMovement::EnableAgent() {
    // Switching on what is on would still have the engine look at it, for every mob each frame.
    if (!agentEnabled)
        SetAgentEnabled(true);
}

void WorldObjectMovement::SetAgentEnabled(bool value) {
    agent->SetEnabled(value);
    // Keeps what the agent reports rather than what was asked, so EnableAgent tries again if it
    // did not come on.
    agentEnabled = agent->IsEnabled();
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
    // Within half a unit the return counts as done, and the next Wander strolls.
    if (remaining < 0.5f)
        EndChase();
    AnimateFromAgent();
}

void WorldObjectMovement::EndChase() {
    LetGo();
    rest.reset();
    agent->SetStopped(true);
    isAggroFollowing = false;
}

void WorldObjectMovement::StepTowards(Vec3 target, float speed) {
    const Vec3 position = MoveTowards(Position(), target, speed * DeltaTime());
    // A step while held goes to the slot alone; the listener hears of the position when LetGo
    // moves the object.
    if (held) {
        sight->Walked(*held, position);
        return;
    }
    Object().SetPosition(position);
    if (listener)
        listener->Moved(position);
}

void WorldObjectMovement::TurnTowards(Vec3 direction) {
    // A zero vector has no heading to turn to, as when the agent wants no movement.
    if (direction == Vec3(0))
        return;
    const Quat turned = TurnedTowards(Turn(), direction, DeltaTime());
    if (held)
        sight->Turned(*held, turned);
    else
        visualRoot->SetLocalRotation(turned);
}

void WorldObjectMovement::AnimateFromAgent() {
    const float speed = glm::length(agent->Velocity());
    // A speed of 1.5 plays at 1.5 and one of 3 at 2, while 0.1 counts as standing and plays at 1.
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
    // Setting the walk parameter from outside outdates what Animate remembers. Clearing `rest` as
    // well keeps Wander from skipping the frame that would set it right.
    if (name == walkParameter) {
        toldGait.reset();
        rest.reset();
    }
    if (objectAnimator)
        objectAnimator->SetBool(name, value);
}

void WorldObjectMovement::DrawGuides(DebugLines& lines) const {
    constexpr Color yellow{1, 1, 0, 1};
    lines.AddSphere(Position(), 1, yellow);
    if (const std::optional<Vec3> target = WanderTarget())
        lines.AddSphere(*target, 0.5f, yellow);
}

} // namespace tolvaris
