#include "game/world/camera/SightLines.h"

#include "engine/render/Scatter.h"
#include "game/world/camera/MeshBoxes.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// Where a line ends, in metres across the screen from the hero's middle and up from his feet.
struct SightPoint {
    float across = 0, up = 0;
};
constexpr SightPoint sightPoints[] = {{0, 0.4f},
                                      {0, SightLines::middleHeight},
                                      {0, SightLines::headHeight},
                                      {-0.45f, SightLines::middleHeight},
                                      {-0.3f, SightLines::middleHeight},
                                      {-0.15f, SightLines::middleHeight},
                                      {0.15f, SightLines::middleHeight},
                                      {0.3f, SightLines::middleHeight},
                                      {0.45f, SightLines::middleHeight},
                                      {-0.22f, 0.4f},
                                      {0.22f, 0.4f},
                                      {-0.15f, SightLines::bootsHeight},
                                      {0, SightLines::bootsHeight},
                                      {0.15f, SightLines::bootsHeight}};
constexpr std::size_t middleSight = 1;

float Largest(Vec3 value) {
    return std::max(value.x, std::max(value.y, value.z));
}

/// The lines all start at the eye and end at most this far, in metres, from the middle one, so no point of one lies
/// farther than that from the middle one; with room for rounding.
constexpr float sightSpread = [] {
    const auto size = [](float value) { return value < 0 ? -value : value; };
    float farthest = 0;
    for (const SightPoint& point : sightPoints)
        farthest = std::max(farthest, size(point.across - sightPoints[middleSight].across) +
                                          size(point.up - sightPoints[middleSight].up));
    return farthest + 0.2f;
}();

} // namespace

SightLines::SightLines(Vec3 eye, Vec3 feet) : eye(eye), feet(feet) {
    static_assert(std::size(sightPoints) == pointCount);
    Vec3 across = glm::cross(Axis::up, feet - eye);
    across.y = 0;
    const float length = glm::length(across);
    across = length > 1e-4f ? across / length : Axis::right;
    for (std::size_t i = 0; i < pointCount; ++i) {
        targets[i] = feet + across * sightPoints[i].across + Axis::up * sightPoints[i].up;
        lines[i] = LineTo(eye, targets[i]);
    }
    const Vec3 middleEnd = feet + Axis::up * sightPoints[middleSight].up;
    middle = LineTo(eye, middleEnd);
    low = glm::min(eye, middleEnd);
    high = glm::max(eye, middleEnd);
    boxSize = std::max(Largest(glm::abs(low)), Largest(glm::abs(high)));
}

SightLines::Line SightLines::LineTo(Vec3 eye, Vec3 end) {
    const Vec3 along = end - eye;
    return {.along = along, .lengthSq = glm::dot(along, along), .back = eye - end};
}

float SightLines::DistanceTo(const Line& line, Vec3 point, Vec3 fromEye) const {
    const float t = line.lengthSq > 0 ? glm::clamp(glm::dot(fromEye, line.along) / line.lengthSq, 0.0f, 1.0f) : 0;
    return glm::distance(point, eye + t * line.along);
}

bool SightLines::FarFrom(Vec3 point, float distance) const {
    // A point farther than that from the box around the middle line along one axis is farther from the line too; the
    // box tells so without a division or a root for most of a crowd. It leaves to the distance what lies so near that
    // the rounding of the distance, which grows with how far the points lie from the world's middle, could tell
    // otherwise.
    const float within = distance + sightSpread;
    const float outside = Largest(glm::max(low - point, point - high));
    if (outside > within + roundingShare * (1 + within + boxSize + Largest(glm::abs(point))))
        return true;
    return DistanceTo(middle, point, point - eye) >= within;
}

bool SightLines::MayCross(Vec3 origin, float reach) const {
    if (FarFrom(origin, reach))
        return false;
    const Vec3 fromEye = origin - eye;
    return std::ranges::any_of(lines, [&](const Line& line) { return DistanceTo(line, origin, fromEye) < reach; });
}

bool SightLines::SphereHides(Vec3 centre, float radius) const {
    if (FarFrom(centre, radius * solidShare))
        return false;
    const Vec3 fromEye = centre - eye;
    for (std::size_t i = 0; i < pointCount; ++i)
        if (glm::dot(centre - targets[i], lines[i].back) > 0 &&
            DistanceTo(lines[i], centre, fromEye) < radius * solidShare)
            return true;
    return false;
}

bool SightLines::FacesHide(MeshBoxes& boxes, const Shape& shape) const {
    return boxes.FacesMeet(shape, eye, targets);
}

bool SightLines::CopyHides(const Scatter& scatter, std::size_t copy) const {
    return scatter.Meets(copy, eye, targets);
}

} // namespace tolvaris
