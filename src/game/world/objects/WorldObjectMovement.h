#pragma once

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/world/objects/WorldObjectSight.h"

namespace tolvaris {

class Animator;
class DebugLines;
class NavAgent;

/// Where a mob strays from its home, from -0.5 to 0.5 along x and z. It changes every 5 to 11 seconds, and every client
/// finds the same, so players see a mob in the same place.
Vec3 StableWanderDirection(std::int64_t seed, DateTime serverTime);
/// Which of its directions the mob follows at that time: the direction is the same for the same step.
std::int64_t WanderStep(std::int64_t seed, DateTime serverTime);
/// When a step above 0 begins, to within a millisecond.
DateTime WanderStepStart(std::int64_t seed, std::int64_t step);
Vec3 WanderDirection(std::int64_t seed, std::int64_t step);
/// How fast a mob strolls to a target this far away: it hurries by `moveSpeed` for each unit beyond `catchUpDistance`,
/// within the two limits.
float StrollSpeed(float distance, float catchUpDistance, float moveSpeed, float minMoveSpeed, float maxMoveSpeed);
/// One frame's turn towards a horizontal direction that is not zero.
Quat TurnedTowards(Quat rotation, Vec3 direction, float deltaTime);

/// Hears at once whenever a world object's movement puts it somewhere.
class IWorldObjectMoveListener {
public:
    /// With the new world position.
    virtual void Moved(Vec3 position) = 0;
    /// Its strolls, which its sight walked, are its own again, from this frame on.
    virtual void StrollsAgain() = 0;

protected:
    ~IWorldObjectMoveListener() = default;
};

/// Walks, turns and animates a world object's model. Its view says each frame what to do.
class WorldObjectMovement final : public Component {
public:
    /// Told whenever the movement puts the object somewhere; null for none. Its agent, which walks it along the
    /// navigation mesh, tells of its own steps. A walking crowd tells its views in every frame: the one listener is
    /// called straight, which reads no list of handlers.
    void SetListener(IWorldObjectMoveListener* value) { listener = value; }
    NavAgent& Agent() const { return *agent; }

    /// Takes over a new model, whose animator may be null.
    void SetModel(Animator* animator, bool useNavmesh);

    /// Runs up to the hero. Mobs of different seeds keep different distances.
    void Chase(Vec3 heroPosition, std::int64_t seed, Vec3 wanderDirection);
    /// Finds its way back after a chase, then strolls about.
    void Wander(Vec3 home, Vec3 wanderDirection, bool mayMove);
    /// Stops on the spot, without returning.
    void EndChase();
    /// Whether the last stroll changed nothing, so that the same again, with nothing moved in between, changes nothing.
    bool StandsStill() const { return rest.has_value(); }

    /// Lets its strolls far out of sight leave its model, and all that follows it, where it stood, while `sight` finds
    /// it out of sight and far from the hero; null for never. What it draws lies within `radius` of the point `lift`
    /// metres over its feet.
    void SetSight(std::shared_ptr<WorldObjectSight> value, float radius, float lift);
    /// Whether its strolls may leave its model behind. Letting go, when it may not, is left to the caller.
    void SetMayHold(bool value) { mayHold = value; }
    /// Where it stands, also while its model is left behind.
    Vec3 Position() const { return held ? sight->Position(*held) : Object().Position(); }
    /// How its model is turned, also while left behind.
    Quat Turn() const { return held ? sight->Rotation(*held) : visualRoot->LocalRotation(); }
    /// Whether its model is left where it stood.
    bool IsHolding() const { return held.has_value(); }
    /// Puts its model where it walked to, turned as it turned, as though it had been step by step, and tells its
    /// listener.
    void LetGo();
    /// For its sight, which keeps it in another slot now.
    void MoveHeld(std::uint32_t slot) {
        if (held)
            held = slot;
    }

    /// Right after a stroll of this wander step that left its model behind and came to no rest, from a home at
    /// `home` that it may step from when `mayMove`: leaves the strolls that follow to its sight's passes, which walk
    /// it as Wander would, until a frame would do more or something ends them. Whether it does.
    bool StrollOutOfSight(std::int64_t seed, std::int64_t step, Vec3 home, bool mayMove);
    /// Takes its strolls back from its sight.
    void EndStrollOutOfSight();
    bool StrollsOutOfSight() const { return strolling; }
    /// Whether its sight walked it in this frame: its strolls, taken back since, are done for the frame.
    bool StrolledThisFrame() const { return sight && strolledLook == sight->Looks(); }
    /// For its sight, which hands a frame that would do more than walk back to it: takes back its strolls and tells
    /// its listener.
    void HandedBack();
    /// Where it last strolled to.
    std::optional<Vec3> WanderTarget() const;

    /// Fires a trigger.
    void SetAnimationState(std::string_view name);
    void SetAnimationBool(std::string_view name, bool value);
    /// Shows where it is and, if it wanders, where to.
    void DrawGuides(DebugLines& lines) const;

private:
    void OnDestroyed() override;
    /// Before a stroll: leaves its model behind from now on, or lets go of it, as its sight has it.
    void HoldOrLetGo();
    void Return(Vec3 target);
    void StepTowards(Vec3 target, float speed);
    void TurnTowards(Vec3 direction);
    void Animate(bool isWalking, float playbackSpeed);
    void AnimateFromAgent();
    void EnableAgent();
    void SetAgentEnabled(bool value);

    Ref<NavAgent> agent;
    Ref<SceneObject> visualRoot;
    /// Strolling hurries by `moveSpeed` for each unit beyond `catchUpDistance`, within the two limits.
    float minMoveSpeed = 1;
    float maxMoveSpeed = 3;
    float moveSpeed = 1;
    float catchUpDistance = 2;
    /// Scales the wander direction.
    float moveDistance = 4;
    SCENE_MEMBERS(WorldObjectMovement, Component, agent, visualRoot, minMoveSpeed, maxMoveSpeed, moveSpeed,
                  catchUpDistance, moveDistance)
    // A walking mob's frame reads all of these but what its last rest met with, which fills a cache line of its own
    // between them: a walking crowd's frames touch one line fewer of each movement.
    /// The look in which its sight last walked it, once taken back.
    std::uint32_t strolledLook = ~std::uint32_t{0};
    /// What the last stroll met with, when it changed nothing: the same again changes nothing either.
    struct Rest {
        Vec3 home;
        Vec3 wanderDirection;
        float deltaTime;
        bool mayMove;
        Vec3 position;
        Quat rotation;
        bool isVisualActive;
    };
    std::optional<Rest> rest;
    /// Whether its sight walks its strolls.
    bool strolling = false;
    bool mayHold = false;
    /// Chasing, or on the way back.
    bool isAggroFollowing = false;
    /// Whether its agent is enabled: only the movement switches it, and a walking crowd's frames need not read it.
    bool agentEnabled = false;
    /// While its model is left behind, its slot in its sight, which keeps where the model was left, where it has
    /// walked to and how it has turned since.
    std::optional<std::uint32_t> held;
    IWorldObjectMoveListener* listener = nullptr;
    Ref<Animator> objectAnimator;
    /// What Animate last told the animator. Every mob animates every frame, and the animator is told only of changes.
    struct Gait {
        bool isWalking;
        float playbackSpeed;
    };
    std::optional<Gait> toldGait;
    std::optional<Vec3> wanderTarget;
    Vec3 lookDirection{0};
    float sightRadius = 0;
    float sightLift = 0;
    std::shared_ptr<WorldObjectSight> sight;
};

} // namespace tolvaris
