#pragma once

#include "engine/nav/Collider.h"

namespace tolvaris {

/// A box in its object's space. It is scenery, or a trigger (`isTrigger`), or a body that sets triggers off
/// (`isBody`). Navigation meshes leave out the last two, and rays pass through triggers.
class BoxCollider final : public Collider {
public:
    /// A trigger raises these with the body, after the frame's update. Switching either off counts as leaving.
    Event<BoxCollider&> entered;
    Event<BoxCollider&> exited;

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value);
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value);

    bool IsTrigger() const override { return isTrigger; }
    bool IsShapedByItself() const override { return true; }
    bool IsBody() const { return isBody; }
    bool Overlaps(const BoxCollider& other) const;
    void AddTo(NavGeometry& geometry) const override;

private:
    std::vector<Triangle> WorldTriangles() const override;
    /// In world space. Bits 0, 1 and 2 of an index choose the high side of x, y and z.
    std::array<Vec3, 8> Corners() const;

    Vec3 size{1};
    Vec3 center{0};
    bool isTrigger = false;
    bool isBody = false;
    SCENE_MEMBERS(BoxCollider, Collider, size, center, isTrigger, isBody)
};

} // namespace tolvaris
