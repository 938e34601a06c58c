#pragma once

#include "engine/scene/Component.h"

namespace tolvaris::author {

/// How the game draws the path on this object: `bake-paths --roads` writes it as a ribbon (a polygon for a filled
/// area) along the spline's knots, as wide as its "Width" track, in this colour and this far above the ground.
class RoadLook final : public Component {
public:
    /// A path without a look has these.
    static constexpr const char* usualColor = "#dfc38c";
    static constexpr float usualHeight = 0.1f;
    static constexpr int usualRounding = 2;

    std::string color = usualColor;
    float height = usualHeight;
    /// How much the drawn path rounds its corners.
    int rounding = usualRounding;

    SCENE_MEMBERS(RoadLook, Component, color, height, rounding)
};

} // namespace tolvaris::author
