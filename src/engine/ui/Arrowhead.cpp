#include "engine/ui/Arrowhead.h"

#include "engine/ui/Painter.h"

namespace tolvaris {
namespace {

/// The points x with dot(normal, x) = offset.
struct Line {
    Vec2 normal;
    float offset;
};

/// The line through two corners, moved `inset` toward the inside of a triangle whose corners run counter-clockwise.
Line Edge(Vec2 from, Vec2 to, float inset) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 inward(-along.y, along.x);
    return {inward, glm::dot(inward, from) + inset};
}

std::optional<Vec2> Meet(const Line& a, const Line& b) {
    const float determinant = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
    if (std::abs(determinant) < 1e-6f)
        return std::nullopt;
    return Vec2((a.offset * b.normal.y - b.offset * a.normal.y) / determinant,
                (a.normal.x * b.offset - b.normal.x * a.offset) / determinant);
}

} // namespace

std::array<Vec2, 3> Arrowhead::Corners() const {
    const Rect rect = GetRectTransform().LastRect();
    return {Vec2(rect.min.x, rect.max.y), rect.max, Vec2(rect.Center().x, rect.min.y) + tip};
}

std::array<Vec2, 3> Arrowhead::ScreenCorners() {
    GetRectTransform().UpdateLayout();
    std::array<Vec2, 3> corners = Corners();
    for (Vec2& corner : corners)
        corner = Vec2(Object().TransformPoint(Vec3(corner, 0)));
    return corners;
}

void Arrowhead::Paint(Painter& painter) {
    const auto [left, right, point] = Corners();
    if (border <= 0) {
        painter.DrawTriangle({left, right, point}, GetColor());
        return;
    }
    painter.DrawTriangle({left, right, point}, borderColor);
    // Counter-clockwise: down the left side to the point, up the right side, back along the base.
    const Line leftSide = Edge(left, point, border), rightSide = Edge(point, right, border);
    const Line base = Edge(right, left, -(border + 1));
    const std::optional<Vec2> innerLeft = Meet(base, leftSide), innerPoint = Meet(leftSide, rightSide),
                              innerRight = Meet(rightSide, base);
    if (innerLeft && innerPoint && innerRight && innerPoint->y < innerLeft->y && innerLeft->x < innerRight->x)
        painter.DrawTriangle({*innerLeft, *innerRight, *innerPoint}, GetColor());
}

} // namespace tolvaris
