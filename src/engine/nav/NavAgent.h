#pragma once

#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Moves its object over a navigation mesh; it never turns it. While enabled it attaches by itself to the mesh near its
/// object, also after other code has moved the object or the meshes have changed. Without a mesh it stands still.
class NavAgent final : public Component {
public:
    /// Raised whenever the agent puts its object somewhere, with the new world position.
    Event<Vec3> moved;

    bool IsOnNavMesh();
    /// The owner of the mesh that it stands on, or null.
    Ref<SceneObject> NavMeshOwner();

    /// Drops the path and puts the object on the mesh near `position`. Without one it goes to `position` and answers
    /// false. It also works while the agent is disabled.
    bool Warp(Vec3 position);
    /// Steps by `offset`, sliding along edges and following the height of the ground.
    void Move(Vec3 offset);
    /// Follows a position that other code has decided on.
    void SetNextPosition(Vec3 position) {
        Object().SetPosition(position);
        moved.Raise(position);
    }

    /// Heads for the reachable point closest to `point`. False when either end is far from the mesh.
    bool SetDestination(Vec3 point);
    /// Along the ground; 0 without a path.
    float RemainingDistance() const;
    /// A stopped agent keeps its path but does not follow it.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value) {
        stopped = value;
        Stir();
    }
    /// How far from the end of its path it halts.
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) {
        stoppingDistance = value;
        Stir();
    }

    /// Of its walk along the path in the last update.
    Vec3 Velocity() const { return velocity; }
    /// Full speed toward the next corner, or zero when it is not going to walk.
    Vec3 DesiredVelocity() const;

private:
    void OnUpdate() override;
    void OnEnabled() override { idle = false; }
    void OnDisabled() override { Detach(); }

    void Detach();
    void StandAt(const NavPoint& point);
    bool WantsToWalk() const;
    /// Takes its frames again after it sat them out, for what it was told may have it walk.
    void Stir() {
        if (std::exchange(idle, false))
            SitOutFrames(false);
    }

    float speed = 3.5f;
    float acceleration = 30;
    float stoppingDistance = 0;
    SCENE_MEMBERS(NavAgent, Component, speed, acceleration, stoppingDistance)

    Navigation::Place place;
    /// Where the object was when `place` was right.
    Vec3 knownPosition{0};
    /// The corners still ahead, the next one last.
    std::vector<Vec3> corners;
    /// Where the last destination lies on its mesh, for a chase that heads for the same point in every frame.
    struct Destination {
        Vec3 point{0};
        NavMeshHandle mesh;
        std::optional<NavPoint> end;
    };
    std::optional<Destination> destination;
    Vec3 velocity{0};
    float pace = 0;
    bool stopped = false;
    /// Sits out the frames: it had nowhere to walk, and its frames would find the same until it is told otherwise.
    /// Most agents in a crowd stand, and would each cost the frame a visit.
    bool idle = false;
};

} // namespace tolvaris
