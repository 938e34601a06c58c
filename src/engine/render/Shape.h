/*
 * Declares a primitive whose form fields choose a mesh when it is loaded, while its size scales
 * that mesh and, for a capsule, also sets the bevel.
 */
#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/ShapeRoster.h"

namespace tolvaris {

/// A coloured primitive: <Box>, <Sphere> and their kin.
class Shape final : public MeshRenderer {
public:
    explicit Shape(ShapeKind kind = ShapeKind::Box, Vec3 size = Vec3(1)) : kind(kind), size(size) { unmirrors = true; }

private:
    friend class Roster<Shape>;

    void OnLoaded() override;
    void OnDestroyed() override;

    ShapeKind kind;
    Vec3 size;
    // 0 takes the kind's usual count, such as 8 for a cylinder.
    int sides = 0;
    float taper = 1;
    float bevel = 0;
    float hole = 0;
    int seed = 0;
    RosterPlace rosterPlace;

    SCENE_MEMBERS(Shape, MeshRenderer, kind, size, sides, taper, bevel, hole, seed)
};

} // namespace tolvaris
