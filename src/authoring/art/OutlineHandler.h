#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// While enabled, draws every mesh at and below its object once more with an outline material, such as "Outline".
/// It waits a tenth of a second first, so that a model has put on its equipment.
class OutlineHandler final : public Component {
public:
    Color outlineColor = Color::Black();
    float outlineSize = 0.03f;
    float outlineDepthFade = 1;

    /// Outlines the meshes that are there now, with the present values.
    void CollectOutlineables(bool includeInactive);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    MaterialPtr outlineMaterial;
    SCENE_MEMBERS(OutlineHandler, Component, outlineMaterial, outlineColor, outlineSize, outlineDepthFade)

    std::optional<float> secondsToWait;
};

} // namespace tolvaris
