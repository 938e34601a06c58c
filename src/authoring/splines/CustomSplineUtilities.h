#pragma once

#include "authoring/splines/Spline.h"

namespace tolvaris {

/// The samples of one spline, each (world x, world z, width, path type).
using SplineSection = std::vector<Vec4>;

namespace CustomSplineUtilities {

/// 1 for a point ahead of `lineOrigin` along `lineDirection`, else -1.
int GetSideOfPoint(Vec3 point, Vec3 lineOrigin, Vec3 lineDirection);
/// Cuts the spline into `precision` chords; `intersections` are the middles of those that pass the point toward +z.
bool IsPointWithinSpline(const Spline& spline, Vec3 point, std::vector<Vec3>& intersections, int precision);
float GetDistanceToSpline(const Spline& spline, Vec3 point, float& nearestT);
/// The last parameter from `t` on whose tangent has a dot product of at least `angleBreak` with that at `t`.
float GetTOfAngleBreak(const Spline& spline, float t, float angleBreak);

/// The distance to a polygon's outline, negative inside. A polygon without points is an ArgumentError.
float PolygonSD(std::span<const Vec2> points, Vec2 p);
float GetDistanceToSplinePolygon(std::span<const Vec2> splinePolygonPoints, Vec2 comparisonPoint);

/// Copies with their knots at height 0, which share the width track.
std::vector<Spline> GenerateFlatSplines(const SplineContainer& container);
/// For each spline, its heading at `steps` places: 0.5 is +x and 0.75 is +z.
std::vector<std::vector<float>> CalculateSplineDirection(const SplineContainer& container, int steps);
/// `steps` samples of each spline, leaving out its end. Their width is `shrinkArea`, or if that is 0 the width track's,
/// which must then be there (KeyNotFoundError).
std::vector<SplineSection> CalculateFlatSplineSections(const SplineContainer& container, int steps, int splineType,
                                                       float shrinkArea);

} // namespace CustomSplineUtilities
} // namespace tolvaris
