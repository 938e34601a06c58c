#pragma once

#include "engine/nav/TriangleTree.h"
#include "engine/scene/Component.h"

namespace tolvaris {

struct NavGeometry;

/// A solid that rays hit while it is enabled, and that navigation meshes are built from.
class Collider : public Component {
public:
    /// The surface in world space.
    const TriangleTree& Surface();

    virtual bool IsTrigger() const { return false; }
    /// False for an obstacle, which agents walk around.
    bool IsWalkable() const { return walkable; }
    virtual void AddTo(NavGeometry& geometry) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual std::vector<Triangle> WorldTriangles() const = 0;
    void ForgetSurface() { surface.reset(); }

    /// When false, agents walk around it and never onto it.
    bool walkable = true;

private:
    SCENE_MEMBERS(Collider, Component, walkable)

    std::optional<TriangleTree> surface;
    std::uint32_t surfacePose = 0;
};

} // namespace tolvaris
