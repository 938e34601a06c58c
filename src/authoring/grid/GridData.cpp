/*
 * Reads grid values from scene files and keeps a rectangle of typed points. Access to single
 * points goes through GetPoint, which checks both the bounds and the number of points, so a
 * mismatched list is never indexed.
 */
#include "authoring/grid/GridData.h"

#include "core/Errors.h"
#include "engine/scene/SceneBinding.h"

namespace tolvaris {

void ReadSceneValue(const SceneValue& value, Vec2i& target) {
    const auto numbers = ReadAs<std::vector<int>>(value);
    if (numbers.size() != 2)
        value.Fail("this needs two whole numbers");
    target = {numbers[0], numbers[1]};
}

void ReadSceneValue(const SceneValue& value, std::uint8_t& target) {
    // Read as an int first, so that 256 is refused and does not wrap to 0.
    const int number = ReadAs<int>(value);
    if (!std::in_range<std::uint8_t>(number))
        value.Fail("this needs a number from 0 to 255");
    target = static_cast<std::uint8_t>(number);
}

std::vector<Point> MakePoints(int width, int height) {
    std::vector<Point> points;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            points.push_back({x, y});
    return points;
}

void GridData::Resize(int w, int h) {
    // The old points leave together with their old width, which their indices depend on: when the
    // width grows from 3 to 5, point (1, 1) moves from index 4 to 6.
    const GridData old = std::exchange(*this, {w, h, MakePoints(w, h)});
    for (Point& point : points)
        if (const Point* const kept = old.GetPoint(point.x, point.y))
            point = *kept;
}

bool GridData::IsValid() const {
    // Widened before multiplying, so that a large size does not overflow an int.
    return std::ssize(points) == std::int64_t{width} * height;
}

void GridData::SetPoint(int x, int y, const Point& value) {
    if (GetPoint(x, y))
        At(points, GetIndex(x, y)) = value;
}

const Point* GridData::GetPoint(int x, int y) const {
    return IsInBounds(x, y) && IsValid() ? &At(points, GetIndex(x, y)) : nullptr;
}

std::uint8_t GridData::GetPointType(int x, int y) const {
    const Point* const point = GetPoint(x, y);
    return point ? point->type : 0;
}

} // namespace tolvaris
