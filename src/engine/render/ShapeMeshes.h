#pragma once

#include "engine/render/Mesh.h"

#include <boost/describe/enum.hpp>

#include <compare>

namespace tolvaris {

enum class ShapeKind { Box, Sphere, Dome, Cylinder, Cone, Capsule, Wedge, Prism, Torus, Rock, Disc, Plane, Quad };
BOOST_DESCRIBE_ENUM(ShapeKind, Box, Sphere, Dome, Cylinder, Cone, Capsule, Wedge, Prism, Torus, Rock, Disc, Plane, Quad)

/// All that decides a primitive's mesh. Shapes with equal forms share one mesh, and so one draw call.
struct ShapeForm {
    ShapeKind kind = ShapeKind::Box;
    /// Corners around the y axis; 0 picks the kind's usual number.
    int sides = 0;
    /// Box, cylinder: the top's width as a share of the bottom's.
    float taper = 1;
    /// Box, cylinder: the share of the size that is cut off the edges. Capsule: the share of the height in each cap.
    float bevel = 0;
    /// Torus, disc: the hole's diameter as a share of the whole.
    float hole = 0;
    /// Rock: which one.
    int seed = 0;

    auto operator<=>(const ShapeForm&) const = default;
};

/// A flat-shaded primitive that fills the cube from -0.5 to 0.5.
MeshData BuildShape(const ShapeForm& form);

} // namespace tolvaris
