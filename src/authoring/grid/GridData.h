#pragma once

#include "engine/platform/Math.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

namespace tolvaris {

class SceneValue;

using Vec2i = glm::ivec2;

void ReadSceneValue(const SceneValue& value, Vec2i& target);
void ReadSceneValue(const SceneValue& value, std::uint8_t& target);

/// A typed corner of a grid's cells.
struct Point {
    int x = 0;
    int y = 0;
    std::uint8_t type = 0;

    Vec3 GetPosition(float cellSize) const { return Vec3(x, 0, y) * cellSize; }
};
BOOST_DESCRIBE_STRUCT(Point, (), (x, y, type))

/// The points of a rectangle row by row, all of type 0.
std::vector<Point> MakePoints(int width, int height);

/// A rectangle of points. Where `points` does not fit the size, no point is found.
struct GridData {
    int width = 0;
    int height = 0;
    /// Row by row.
    std::vector<Point> points;

    /// Keeps the points that lie in both rectangles.
    void Resize(int w, int h);
    void Reset() { points = MakePoints(width, height); }
    bool IsValid() const;

    std::int64_t GetIndex(int x, int y) const { return x + std::int64_t{y} * width; }
    bool IsInBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool IsInBounds(Vec2i gridPos) const { return IsInBounds(gridPos.x, gridPos.y); }

    /// Outside the rectangle these do nothing, answer null and answer 0.
    void SetPoint(int x, int y, const Point& value);
    const Point* GetPoint(int x, int y) const;
    std::uint8_t GetPointType(int x, int y) const;
};
BOOST_DESCRIBE_STRUCT(GridData, (), (width, height, points))

} // namespace tolvaris
