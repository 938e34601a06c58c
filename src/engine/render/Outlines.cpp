/*
 * Works on polygons and paths given as lists of points, a closed one without repeating its first
 * point, since ForEachSegment adds the closing segment. Side is the basis of the tests: along a
 * clockwise triangle or convex polygon it is positive for points within. Triangulate therefore
 * turns its polygon clockwise before cutting ears, while Clip relies on its caller for a clockwise
 * window.
 */
#include "engine/render/Outlines.h"

#include "core/Arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaris::Outlines {
namespace {

// Each pass about doubles the points: four turn a closed outline of 10 into 160.
constexpr int mostRoundingPasses = 4;
constexpr int mostPiecesOfSegment = 512;

/// Positive when `point` lies to the right of the way from `from` to `to`.
float Side(const Vec2& from, const Vec2& to, const Vec2& point) {
    return (to.y - from.y) * (point.x - from.x) - (to.x - from.x) * (point.y - from.y);
}

// Visits as many segments as there are points if closed, one fewer if open. A single closed point
// gives a segment of no length, which the callers have to bear.
template <class Visit>
void ForEachSegment(std::span<const Vec2> points, bool closed, Visit visit) {
    for (std::size_t i = 1; i < points.size(); ++i)
        visit(points[i - 1], points[i]);
    if (closed && !points.empty())
        visit(points.back(), points.front());
}

// Points that coincide have no direction and give zero rather than a division by zero.
Vec2 LeftOf(const Vec2& from, const Vec2& to) {
    const float length = glm::distance(from, to);
    return length > 0 ? Vec2(from.y - to.y, to.x - from.x) / length : Vec2(0);
}

Triangle CornerAt(const Points& polygon, std::size_t i) {
    return {polygon[(i + polygon.size() - 1) % polygon.size()], polygon[i], polygon[(i + 1) % polygon.size()]};
}

// A corner can be cut off if it turns right and no other point lies in or on its triangle. Nearly
// flat corners pass too, whatever lies near, so that points along a straight edge cannot block the
// cutting. Points equal to one of the three corners are ignored by value, so a repeated point does
// not stand in its own way.
bool IsEar(const Points& polygon, const Triangle& corner) {
    const auto& [a, b, c] = corner;
    const auto isInside = [&](const Vec2& point) {
        return std::ranges::find(corner, point) == corner.end() && Side(corner[0], corner[1], point) >= 0 &&
               Side(corner[1], corner[2], point) >= 0 && Side(corner[2], corner[0], point) >= 0;
    };
    constexpr float sliver = 1e-5f;
    const float area = Side(a, b, c);
    return std::abs(area) <= sliver || (area > 0 && std::ranges::none_of(polygon, isInside));
}

} // namespace

Points Rectangle(const Vec2& size) {
    const Vec2 half = size / 2.0f;
    return {-half, {-half.x, half.y}, half, {half.x, -half.y}};
}

Points Clockwise(Points polygon) {
    float area = 0;
    // Sums twice the signed area as a fan of triangles around the first corner; the sum is
    // negative for a polygon that runs anticlockwise.
    ForEachSegment(polygon, true, [&](const Vec2& from, const Vec2& to) { area += Side(polygon.front(), from, to); });
    if (area < 0)
        std::ranges::reverse(polygon);
    return polygon;
}

bool Contains(std::span<const Vec2> polygon, const Vec2& point) {
    bool inside = false;
    ForEachSegment(polygon, true, [&](const Vec2& from, const Vec2& to) {
        // Counts the edges that a ray towards smaller x crosses; an odd count means inside,
        // whichever way the polygon winds. Comparing with > at both ends makes a corner level with
        // the point count for just one of two edges that pass through it.
        if ((from.y > point.y) != (to.y > point.y) && (Side(from, to, point) > 0) == (to.y > from.y))
            inside = !inside;
    });
    return inside;
}

float Distance(std::span<const Vec2> points, bool closed, const Vec2& point) {
    float nearest = points.empty() ? std::numeric_limits<float>::infinity() : glm::distance(points.front(), point);
    ForEachSegment(points, closed, [&](const Vec2& from, const Vec2& to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float px = point.x - from.x;
        const float py = point.y - from.y;
        // How far along the segment the nearest spot lies, from 0 to 1. The lower limit of the
        // divisor keeps a segment of no length from giving 0 / 0.
        const float along = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-12f), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(px - dx * along, py - dy * along));
    });
    return nearest;
}

Rect Extent(std::span<const Vec2> points) {
    Rect extent{points.front(), points.front()};
    for (const Vec2& point : points)
        extent = {glm::min(extent.min, point), glm::max(extent.max, point)};
    return extent;
}

Points Rounded(Points points, bool closed, int passes) {
    for (int pass = 0; pass < std::min(passes, mostRoundingPasses) && points.size() > 2; ++pass) {
        Points cut;
        ForEachSegment(points, closed, [&](const Vec2& from, const Vec2& to) {
            cut.push_back(glm::mix(from, to, 0.25f));
            cut.push_back(glm::mix(from, to, 0.75f));
        });
        // The path (0,0), (4,0), (4,4) is cut to (1,0), (3,0), (4,1), (4,3); putting the ends back
        // makes it (0,0), (3,0), (4,1), (4,4).
        if (!closed) {
            cut.front() = points.front();
            cut.back() = points.back();
        }
        points = std::move(cut);
    }
    return points;
}

Points Divided(std::span<const Vec2> points, bool closed, float step) {
    Points divided;
    ForEachSegment(points, closed, [&](const Vec2& from, const Vec2& to) {
        // A length of 5 with a step of 2 gives 3 pieces. Only their starts are added, as the next
        // segment brings the end, and a segment of no length adds nothing.
        const int pieces = std::min(SaturateCast<int>(std::ceil(glm::distance(from, to) / step)), mostPiecesOfSegment);
        for (int i = 0; i < pieces; ++i)
            divided.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(pieces)));
    });
    if (!closed && !points.empty())
        divided.push_back(points.back());
    return divided;
}

Points LeftOffsets(std::span<const Vec2> points, bool closed) {
    Points offsets;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The two unit normals are added and divided by 1 plus their dot product. At a right angle
        // (0,1) and (1,0) give (1,1), one unit from both segments. The ends of an open path have
        // one real neighbour and use its normal alone.
        const Vec2 before = LeftOf(points[(i + count - 1) % count], points[i]);
        const Vec2 after = LeftOf(points[i], points[(i + 1) % count]);
        if (!closed && (i == 0 || i + 1 == count))
            offsets.push_back(i == 0 ? after : before);
        else // The limit keeps a sharp corner from growing a spike.
            offsets.push_back((before + after) / std::max(1 + glm::dot(before, after), 0.5f));
    }
    return offsets;
}

std::vector<Triangle> Triangulate(Points polygon) {
    polygon = Clockwise(std::move(polygon));
    std::vector<Triangle> triangles;
    std::size_t i = 0;
    // Misses count the corners refused in a row: after a full round without an ear the loop ends
    // with the triangles found so far. Each cut removes one corner and starts the count again.
    for (std::size_t misses = 0; polygon.size() > 2 && misses < polygon.size(); i = (i + 1) % polygon.size()) {
        const Triangle corner = CornerAt(polygon, i);
        if (!IsEar(polygon, corner)) {
            ++misses;
            continue;
        }
        // Flat corners are removed without leaving a triangle.
        if (Side(corner[0], corner[1], corner[2]) > 0)
            triangles.push_back(corner);
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
        misses = 0;
    }
    return triangles;
}

Points Clip(Points polygon, const Triangle& window) {
    // Each edge of the window cuts what the edges before it left, so the result may be empty.
    ForEachSegment(window, true, [&](const Vec2& edgeFrom, const Vec2& edgeTo) {
        Points kept;
        ForEachSegment(polygon, true, [&](const Vec2& from, const Vec2& to) {
            const float fromSide = Side(edgeFrom, edgeTo, from);
            const float toSide = Side(edgeFrom, edgeTo, to);
            if (fromSide >= 0)
                kept.push_back(from);
            // With sides 3 and -1 the crossing lies 3/4 of the way. The signs differ here, so the
            // divisor is not zero.
            if ((fromSide >= 0) != (toSide >= 0))
                kept.push_back(glm::mix(from, to, fromSide / (fromSide - toSide)));
        });
        polygon = std::move(kept);
    });
    return polygon;
}

} // namespace tolvaris::Outlines
