/*
 * Answers geometric questions about splines and turns whole containers into flat copies, headings
 * or sample lists. Most functions build a SplineSampler for a spline and step through its
 * parameter from 0 towards 1. The point and polygon tests keep no state, and the container
 * functions return one entry for each spline, in the container's order.
 */
#include "authoring/splines/CustomSplineUtilities.h"

#include "authoring/splines/PathSpline.h"
#include "authoring/splines/SplineSampler.h"
#include "core/Errors.h"
#include "engine/render/Outlines.h"

namespace tolvaris::CustomSplineUtilities {
namespace {

// Casts before dividing, as 3 / 4 in whole numbers would give 0 and not 0.75. Callers use it
// inside loops that do not run for a step count of 0.
float Share(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

} // namespace

int GetSideOfPoint(Vec3 point, Vec3 lineOrigin, Vec3 lineDirection) {
    // Only the sign counts, so the direction need not have length 1. A point level with the origin
    // gives -1.
    return glm::dot(point - lineOrigin, lineDirection) <= 0 ? -1 : 1;
}

bool IsPointWithinSpline(const Spline& spline, Vec3 point, std::vector<Vec3>& intersections, int precision) {
    intersections.clear();
    const SplineSampler sampler(spline);
    for (int i = 0; i < precision; ++i) {
        const Vec3 a = sampler.PositionAt(Share(i, precision));
        const Vec3 b = sampler.PositionAt(Share(i + 1, precision));
        // Counting equality on one side only keeps a corner from counting twice. For a point at x
        // 2, a chord from x 1 to 2 does not cross, but the next from 2 to 3 does.
        if (a.z > point.z && (a.x <= point.x) != (b.x <= point.x))
            intersections.push_back((a + b) / 2.0f);
    }
    return intersections.size() % 2 == 1;
}

float GetDistanceToSpline(const Spline& spline, Vec3 point, float& nearestT) {
    const SplineSampler::NearestPoint nearest = SplineSampler(spline).GetNearestPoint(point);
    nearestT = nearest.t;
    return nearest.distance;
}

float GetTOfAngleBreak(const Spline& spline, float t, float angleBreak) {
    constexpr float stride = 0.001f;
    // From 0 the end is about 1,000 steps away. The bound also stops a start far below 0: from -20
    // the walk ends near -10.
    constexpr int mostSteps = 10'000;
    const SplineSampler sampler(spline);
    const Vec3 tangent = sampler.TangentAt(t);
    for (int step = 0; step < mostSteps; ++step) {
        const float next = t + stride;
        // Compares with the tangent at the start, not at the previous step, so a slow bend adds up
        // until it counts as a break.
        if (glm::dot(tangent, sampler.TangentAt(next)) < angleBreak)
            return t;
        if (next >= 1)
            return 1;
        t = next;
    }
    return t;
}

float PolygonSD(std::span<const Vec2> points, Vec2 p) {
    if (points.empty())
        throw ArgumentError("A polygon needs at least one point.");
    const float distance = Outlines::Distance(points, true, p);
    return Outlines::Contains(points, p) ? -distance : distance;
}

float GetDistanceToSplinePolygon(std::span<const Vec2> splinePolygonPoints, Vec2 comparisonPoint) {
    return PolygonSD(splinePolygonPoints, comparisonPoint);
}

std::vector<Spline> GenerateFlatSplines(const SplineContainer& container) {
    std::vector<Spline> copies;
    for (const Spline& spline : container.splines) {
        // Leaves the tracks empty, so that only the width track is passed on below.
        Spline& flat = copies.emplace_back(Spline{spline.knots, spline.closed});
        for (BezierKnot& knot : flat.knots)
            knot.position.y = 0;
        if (SplineTrackPtr width = spline.FindTrack(PathSpline::widthTrack))
            flat.tracks.push_back(std::move(width));
    }
    return copies;
}

std::vector<std::vector<float>> CalculateSplineDirection(const SplineContainer& container, int steps) {
    std::vector<std::vector<float>> directions;
    for (const Spline& spline : container.splines) {
        const SplineSampler sampler(spline);
        std::vector<float>& headings = directions.emplace_back();
        for (int i = 0; i < steps; ++i) {
            const Vec3 tangent = Normalized(sampler.TangentAt(Share(i, steps)));
            // Maps -180 to 180 degrees onto 0 to 1: a tangent along -z has -90 degrees and gives
            // 0.25.
            headings.push_back((glm::degrees(std::atan2(tangent.z, tangent.x)) + 180) / 360);
        }
    }
    return directions;
}

std::vector<SplineSection> CalculateFlatSplineSections(const SplineContainer& container, int steps, int splineType,
                                                       float shrinkArea) {
    std::vector<SplineSection> sections;
    for (const Spline& spline : container.splines) {
        const SplineTrackPtr track = spline.FindTrack(PathSpline::widthTrack);
        // Guards the dereference of the track below, which happens only when shrinkArea is 0.
        if (shrinkArea == 0 && !track)
            throw KeyNotFoundError("A spline of " + container.Object().Path() + " has no width.");
        const SplineSampler sampler(spline);
        SplineSection& section = sections.emplace_back();
        for (int i = 0; i < steps; ++i) {
            const float t = Share(i, steps);
            const Vec3 position = container.Object().TransformPoint(sampler.PositionAt(t));
            const float width = shrinkArea != 0 ? shrinkArea : PathSpline::EvaluateCustom(*track, t, spline.closed);
            section.emplace_back(position.x, position.z, width, splineType);
        }
    }
    return sections;
}

} // namespace tolvaris::CustomSplineUtilities
