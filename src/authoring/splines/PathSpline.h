#pragma once

#include "authoring/splines/Spline.h"

namespace tolvaris {

class DebugLines;

/// Marks the splines of its object's `SplineContainer` as a road, a trail or a filled area.
class PathSpline final : public Component {
public:
    /// The track that holds half the path's width.
    static constexpr std::string_view widthTrack = "Width";

    int pathType = 0;
    bool fillClosedArea = false;
    /// How far a filled area stays inside its spline.
    float closedAreaShrink = 0;
    float testResolution = 64;
    /// The splines at height 0, in the object's space.
    std::vector<Spline> flatSplines;

    /// A track's value. With `looping` it blends from its last point back to its first, which it reaches at 1.
    static float EvaluateCustom(const SplineTrack& data, float t, bool looping);

    const std::vector<Spline>& FlatWorldSplines() const { return flatWorldSplines; }
    void GenerateWorldSpaceFlatSpline(const SplineContainer& splineContainer);
    /// If it is one of this object's splines: renews the flat copies, then gives each spline without a width one of 1.
    void OnSplineEdited(const Spline& editedSpline);

    /// The knots, and the path as a ladder with a rung about every unit.
    void DrawGuides(DebugLines& lines) const;

private:
    std::vector<Spline> flatWorldSplines;

    SCENE_MEMBERS(PathSpline, Component, pathType, fillClosedArea, closedAreaShrink, testResolution)
};

} // namespace tolvaris
