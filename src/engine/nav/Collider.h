#pragma once

#include "engine/nav/TriangleTree.h"
#include "engine/scene/Component.h"

#include <limits>

namespace tolvaris {

struct NavGeometry;

/// A solid that rays hit while it is enabled, and that navigation meshes are built from.
class Collider : public Component {
public:
    /// The surface in world space.
    const TriangleTree& Surface();

    virtual bool IsTrigger() const { return false; }
    /// Whether its surface follows from its pose and its own members alone, so that it may be made at any time. One
    /// that is made of other components is made when a ray first needs it after a move, as they were then.
    virtual bool IsShapedByItself() const { return false; }
    /// False for an obstacle, which agents walk around.
    bool IsWalkable() const { return walkable; }
    virtual void AddTo(NavGeometry& geometry) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual std::vector<Triangle> WorldTriangles() const = 0;
    /// For a change to the surface that leaves the pose as it was.
    void ForgetSurface();

    /// When false, agents walk around it and never onto it.
    bool walkable = true;

private:
    friend class Physics;

    SCENE_MEMBERS(Collider, Component, walkable)

    /// Where Physics keeps it while it is enabled.
    std::uint32_t physicsSlot = std::numeric_limits<std::uint32_t>::max();

    std::optional<TriangleTree> surface;
    std::uint32_t surfacePose = 0;
};

} // namespace tolvaris
