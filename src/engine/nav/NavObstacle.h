#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

/// An upright box that agents cannot step into while it is enabled, such as a closed gate. It is no part of any mesh:
/// paths lead through it, and an agent that follows one stays pressed against it. One that is inside may walk out.
class NavObstacle final : public Component {
public:
    bool Contains(Vec3 point) const;
    /// Where a step ends when it slides along the side that it meets.
    Vec3 Deflect(Vec3 from, Vec3 to) const;
    /// False when the segment, seen from above, stays so far from the box that Deflect leaves it alone and Contains
    /// holds for none of its points; found from the matrix, without undoing the pose of every object above. A crowd
    /// steps near few of the obstacles, and each step asks of every one.
    bool MayMeet(Vec3 from, Vec3 to) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    /// Along the object's x and z. It keeps the agents' centres out, so allow for their width.
    Vec2 size{1};
    SCENE_MEMBERS(NavObstacle, Component, size)
};

} // namespace tolvaris
