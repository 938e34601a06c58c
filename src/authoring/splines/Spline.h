#pragma once

#include "engine/scene/Component.h"

#include <span>

namespace tolvaris {

/// The tangents lead from `position` to its control points, turned by `rotation`. Without them a curve is straight.
struct BezierKnot {
    Vec3 position{0};
    Vec3 tangentIn{0};
    Vec3 tangentOut{0};
    Quat rotation{1, 0, 0, 0};
};
BOOST_DESCRIBE_STRUCT(BezierKnot, (), (position, tangentIn, tangentOut, rotation))

/// A number that varies along a spline.
struct SplineTrack {
    struct DataPoint {
        /// The share of the spline's length, 0 to 1.
        float index = 0;
        float value = 0;
        BOOST_DESCRIBE_CLASS(DataPoint, (), (index, value), (), ())
    };

    std::string name;
    /// By rising index.
    std::vector<DataPoint> points;

    void OnLoaded();
    /// Linear between the points and constant beyond them; 0 without any.
    float Evaluate(float t) const;
};
BOOST_DESCRIBE_STRUCT(SplineTrack, (), (name, points))

using SplineTrackPtr = std::shared_ptr<const SplineTrack>;

/// Cubic Bézier curves from knot to knot. `SplineSampler` evaluates them.
struct Spline {
    std::vector<BezierKnot> knots;
    bool closed = false;
    std::vector<SplineTrackPtr> tracks;

    /// Straight from point to point.
    static Spline Through(std::span<const Vec3> points, bool isClosed);

    /// Null when there is none.
    SplineTrackPtr FindTrack(std::string_view name) const;
};
BOOST_DESCRIBE_STRUCT(Spline, (), (knots, closed, tracks))

/// Splines in the space of an object.
class SplineContainer final : public Component {
public:
    std::vector<Spline> splines;

    SCENE_MEMBERS(SplineContainer, Component, splines)
};

} // namespace tolvaris
