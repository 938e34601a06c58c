/*
 * Keeps flat copies of a path's splines up to date, evaluates its width and draws its guides. An
 * edit renews the copies in object space and in world space from the container. The guides read
 * the container itself, so they show the real heights.
 */
#include "authoring/splines/PathSpline.h"

#include "authoring/splines/CustomSplineUtilities.h"
#include "authoring/splines/SplineSampler.h"
#include "core/Arithmetic.h"
#include "engine/render/DebugLines.h"

#include <algorithm>

namespace tolvaris {

float PathSpline::EvaluateCustom(const SplineTrack& data, float t, bool looping) {
    if (!looping || data.points.empty() || t <= data.points.back().index)
        return data.Evaluate(t);
    const SplineTrack::DataPoint& last = data.points.back();
    // Runs backwards from 1 to the last point. With a first value of 2 and a last of 4 at 0.8, t
    // 0.9 is halfway and gives 3.
    return Lerp(data.points.front().value, last.value, InverseLerp(1, last.index, t));
}

void PathSpline::GenerateWorldSpaceFlatSpline(const SplineContainer& splineContainer) {
    // Flattening comes before the transform, so height 0 is the object's own and not the world's.
    flatWorldSplines = CustomSplineUtilities::GenerateFlatSplines(splineContainer);
    for (Spline& spline : flatWorldSplines)
        for (BezierKnot& knot : spline.knots)
            knot.position = Object().TransformPoint(knot.position);
}

void PathSpline::OnSplineEdited(const Spline& editedSpline) {
    SplineContainer* const container = GetComponent<SplineContainer>();
    // Compares addresses, so a copy of one of the splines is not recognised.
    if (!container ||
        std::ranges::none_of(container->splines, [&](const Spline& own) { return &own == &editedSpline; }))
        return;
    flatSplines = CustomSplineUtilities::GenerateFlatSplines(*container);
    GenerateWorldSpaceFlatSpline(*container);
    // A single point gives the same width everywhere, so its index has no effect.
    for (Spline& spline : container->splines)
        if (!spline.FindTrack(widthTrack))
            spline.tracks.push_back(std::make_shared<SplineTrack>(SplineTrack{std::string(widthTrack), {{0.5f, 1}}}));
}

void PathSpline::DrawGuides(DebugLines& lines) const {
    const SplineContainer* const container = GetComponent<SplineContainer>();
    if (!container)
        return;
    for (const Spline& spline : container->splines) {
        for (const BezierKnot& knot : spline.knots)
            lines.AddSphere(Object().TransformPoint(knot.position), 0.5f);

        const SplineSampler sampler(spline);
        const SplineTrackPtr width = spline.FindTrack(widthTrack);
        const int rungs = SaturateCast<int>(sampler.Length());
        std::vector<Vec3> left, right;
        for (int i = 0; i < rungs; ++i) {
            // Dividing by rungs - 1 puts a rung on both ends: five rungs lie at 0, 0.25, 0.5, 0.75
            // and 1.
            const float t = InverseLerp(0, static_cast<float>(rungs - 1), static_cast<float>(i));
            // The ends themselves may have no tangent.
            const float inner = std::clamp(t, 0.0001f, 0.9999f);
            const Vec3 side = Normalized(glm::cross(sampler.UpAt(inner), sampler.TangentAt(inner))) *
                              (width ? EvaluateCustom(*width, inner, spline.closed) : 1);
            left.push_back(Object().TransformPoint(sampler.PositionAt(t) - side));
            right.push_back(Object().TransformPoint(sampler.PositionAt(t) + side));
            lines.AddLine(left.back(), right.back());
        }
        lines.AddPath(left, spline.closed);
        lines.AddPath(right, spline.closed);
    }
}

} // namespace tolvaris
