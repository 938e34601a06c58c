#pragma once

#include "engine/platform/Math.h"

#include <array>
#include <span>
#include <vector>

/// Geometry of polygons and paths in the ground plane, where a point's y stands for the world's z.
namespace tolvaris::Outlines {

using Points = std::vector<Vec2>;
using Triangle = std::array<Vec2, 3>;

/// Centred on the origin.
Points Rectangle(const Vec2& size);
/// The polygon with its corners running clockwise as seen from above, so that its face looks up.
Points Clockwise(Points polygon);
bool Contains(std::span<const Vec2> polygon, const Vec2& point);
/// The distance to the nearest segment; infinite without points.
float Distance(std::span<const Vec2> points, bool closed, const Vec2& point);
/// The box around some points, of which there must be one.
Rect Extent(std::span<const Vec2> points);

/// Cuts every corner off, `passes` times. An open path keeps its ends.
Points Rounded(Points points, bool closed, int passes);
/// Adds points so that no segment is longer than `step`.
Points Divided(std::span<const Vec2> points, bool closed, float step);
/// For each point, the step to its left that keeps one unit from both of its segments: outward, if clockwise.
Points LeftOffsets(std::span<const Vec2> points, bool closed);

/// Covers a polygon that does not cross itself with clockwise triangles.
std::vector<Triangle> Triangulate(Points polygon);
/// The part of a polygon inside a clockwise triangle.
Points Clip(Points polygon, const Triangle& window);

} // namespace tolvaris::Outlines
