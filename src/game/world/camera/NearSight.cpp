/*
 * Tests what looms close before the camera in the lower middle of the screen, using lines from the
 * eye to points at two depths, one near and one for tall parts. Place sets up the line ends and a
 * rough hull around each set; the other methods only read that state, so it has to run again
 * whenever the camera, the hero or the settings change. MayMeet is the cheap test on a sphere, to
 * be asked before the closer looks of Meets and MeetsCopy. With no lines placed, all three answer
 * false.
 */
#include "game/world/camera/NearSight.h"

#include "engine/render/Camera.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "game/world/camera/MeshBoxes.h"
#include "game/world/camera/SightLines.h"

#include <algorithm>
#include <cstring>

namespace tolvaris {
namespace {

/// Where the lines cross the screen, in shares of it from the bottom left: the lower middle, from just above the tab
/// bar to the hero's feet, where the joystick and the ground ahead of the hero lie.
constexpr Vec2 nearSightPoints[] = {{0.3f, 0.12f}, {0.4f, 0.12f}, {0.5f, 0.12f}, {0.6f, 0.12f}, {0.7f, 0.12f},
                                    {0.3f, 0.2f},  {0.4f, 0.2f},  {0.5f, 0.2f},  {0.6f, 0.2f},  {0.7f, 0.2f},
                                    {0.3f, 0.28f}, {0.4f, 0.28f}, {0.5f, 0.28f}, {0.6f, 0.28f}, {0.7f, 0.28f},
                                    {0.3f, 0.36f}, {0.4f, 0.36f}, {0.6f, 0.36f}, {0.7f, 0.36f}};

/// Room, in metres, for rounding where a test that rules out at once must never rule out more than the exact one.
constexpr float roundingRoom = 0.01f;

} // namespace

void NearSight::Place(const Camera& camera, Vec3 eye, Vec3 feet, const Settings& settings) {
    this->settings = settings;
    this->feet = feet;
    // Cleared before the early returns below, so that a camera without lines doesn't keep those of
    // an earlier call.
    nearEnds.clear();
    tallEnds.clear();
    this->eye = eye;
    lensDepth = 0;
    if (camera.IsOrthographic())
        return;
    // Depth along the view direction, not straight distance: with the hero's middle 10 m deep and
    // a `nearShare` of 0.3, the near lines end 3 m deep.
    const float ahead = glm::dot(feet + Axis::up * SightLines::middleHeight - eye, camera.Object().Forward());
    if (ahead <= 0)
        return;
    forward = camera.Object().Forward();
    lensDepth = ahead * settings.nearShare;
    for (const Vec2& point : nearSightPoints) {
        nearEnds.push_back(camera.ViewportToWorldPoint(Vec3(point, ahead * settings.nearShare)));
        tallEnds.push_back(camera.ViewportToWorldPoint(Vec3(point, ahead * settings.tallShare)));
    }
    // The part of the screen that the lines cross, from its lower left to its upper right.
    Vec2 lowest(1), highest(0);
    for (const Vec2& point : nearSightPoints) {
        lowest = glm::min(lowest, point);
        highest = glm::max(highest, point);
    }
    const auto hullOf = [&](float depth, Hull& hull) {
        // In order around the rectangle, so that each corner and the next span one side of the
        // pyramid with the eye.
        const Vec3 corners[] = {camera.ViewportToWorldPoint(Vec3(lowest.x, lowest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(lowest.x, highest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(highest.x, highest.y, depth)),
                                camera.ViewportToWorldPoint(Vec3(highest.x, lowest.y, depth))};
        // The mean of the eye and the four corners; the farthest of these five sets the radius, so
        // the ball holds all that lies between them.
        hull.centre = eye;
        for (const Vec3& corner : corners)
            hull.centre += corner;
        hull.centre /= static_cast<float>(std::size(corners) + 1);
        hull.radius = glm::distance(eye, hull.centre);
        for (const Vec3& corner : corners)
            hull.radius = std::max(hull.radius, glm::distance(corner, hull.centre));
        for (std::size_t i = 0; i < std::size(corners); ++i) {
            Vec3 normal = glm::normalize(glm::cross(corners[i] - eye, corners[(i + 1) % std::size(corners)] - eye));
            // The centre lies inside the pyramid, so a normal that points towards it is turned
            // round, whichever way the cross product came out.
            if (glm::dot(normal, hull.centre - eye) > 0)
                normal = -normal;
            hull.planes[i] = Vec4(normal, -glm::dot(normal, eye));
        }
        // The far end: the eye gives `-depth` here, and a point deeper than the ends gives more
        // than 0.
        hull.planes[std::size(corners)] = Vec4(forward, -glm::dot(forward, eye) - depth);
    };
    hullOf(ahead * settings.nearShare, nearHull);
    hullOf(ahead * settings.tallShare, tallHull);
}

bool NearSight::IsTall(const BoundingSphere& bounds) const {
    return bounds.radius >= settings.tallRadius &&
           bounds.center.y + bounds.radius * SightLines::solidShare >= feet.y + settings.tallHeight;
}

// The sphere is asked first, which spares most small or low parts the look at their box.
bool NearSight::IsTall(MeshBoxes& boxes, const Shape& shape, const BoundingSphere& bounds) const {
    return IsTall(bounds) && boxes.TopOf(shape, bounds, SightLines::solidShare) >= feet.y + settings.tallTop;
}

bool NearSight::MayMeet(Vec3 centre, float radius, bool tall) const {
    // Both sets are filled together, so this covers the tall lines too; the hulls may still be
    // those of an earlier call.
    if (nearEnds.empty())
        return false;
    // Most of a crowd lies outside the ball or the pyramid around the lines by more than its radius.
    const Hull& hull = tall ? tallHull : nearHull;
    const Vec3 apart = centre - hull.centre;
    const float within = radius + hull.radius + roundingRoom;
    // Squares are compared to save a root.
    if (glm::dot(apart, apart) >= within * within)
        return false;
    for (const Vec4& plane : hull.planes)
        if (glm::dot(Vec3(plane), centre) + plane.w >= radius + roundingRoom)
            return false;
    return std::ranges::any_of(tall ? tallEnds : nearEnds,
                               [&](Vec3 end) { return DistanceToSegment(centre, eye, end) < radius; });
}

bool NearSight::Meets(MeshBoxes& boxes, const Shape& shape, bool tall) const {
    const std::vector<Vec3>& ends = tall ? tallEnds : nearEnds;
    return !ends.empty() && boxes.Meets(shape, eye, ends);
}

bool NearSight::MeetsCopy(const Scatter& scatter, std::size_t copy, bool tall) const {
    const std::vector<Vec3>& ends = tall ? tallEnds : nearEnds;
    return !ends.empty() && scatter.Meets(copy, eye, ends);
}

bool NearSight::SameAs(const NearSight& other) const {
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    const auto sameEnds = [](const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        // An empty vector may hand out a null pointer, which memcmp must not get even for zero
        // bytes.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
    };
    // Place leaves `forward` and the hulls as they were when it sets no lines, so comparing them
    // would tell apart two that both meet nothing.
    if (nearEnds.empty() && other.nearEnds.empty())
        return true;
    return sameEnds(nearEnds, other.nearEnds) && sameEnds(tallEnds, other.tallEnds) && same(eye, other.eye) &&
           same(feet, other.feet) && same(forward, other.forward) && same(lensDepth, other.lensDepth) &&
           same(settings, other.settings) && same(nearHull, other.nearHull) && same(tallHull, other.tallHull);
}

// Compares the depth of the sphere's nearest point, its radius cut to the solid share: a centre 5
// m deep with 2.5 m left of its radius reaches 2.5 m, before a lens depth of 3.
bool NearSight::BeforeTheLens(const BoundingSphere& bounds) const {
    return glm::dot(bounds.center - eye, forward) - bounds.radius * SightLines::solidShare < lensDepth;
}

} // namespace tolvaris
