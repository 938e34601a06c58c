#pragma once

#include "authoring/splines/Spline.h"

namespace tolvaris {

/// Evaluates a spline as it was when given. `t` is the share of its length, cut to 0..1.
/// A spline of one knot stays at that knot, and one of none at the origin.
class SplineSampler {
public:
    struct NearestPoint {
        Vec3 position{0};
        float t = 0;
        float distance = 0;
    };

    explicit SplineSampler(const Spline& spline);

    float Length() const { return distances.back(); }
    Vec3 PositionAt(float t) const;
    /// The derivative of the curve at `t`: not normalised, and zero at a knot without tangents.
    Vec3 TangentAt(float t) const;
    /// The knots' up axes, blended and set square to the tangent.
    Vec3 UpAt(float t) const;

    /// Searches `iterations` times, each time around the last find and the finer the higher `resolution` is.
    NearestPoint GetNearestPoint(Vec3 point, int resolution = 4, int iterations = 2) const;

private:
    struct Piece {
        Vec3 p0, p1, p2, p3;
        Quat fromRotation, toRotation;

        Vec3 PositionAt(float u) const;
        Vec3 TangentAt(float u) const;
    };

    /// The piece at `t`, and the parameter within it.
    std::pair<const Piece&, float> Locate(float t) const;

    std::vector<Piece> pieces;
    /// From the start to each of the equal parameter steps into which the pieces are cut.
    std::vector<float> distances{0};
};

} // namespace tolvaris
