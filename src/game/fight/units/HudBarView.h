#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;
class RectTransform;

/// The local hero's large health bar.
class HudBarView final : public Component {
public:
    /// From 0 to 1, over game seconds.
    void SetFillAmount(float fillAmount, float fillTime);
    void SetText(std::string text);

private:
    /// The fill, whose width and x run between these bounds.
    Ref<RectTransform> rectTransform;
    float fillMinWidth = 0;
    float fillMaxWidth = 100;
    float fillMinX = 0;
    float fillMaxX = 0;
    Ref<Label> healthText;
    SCENE_MEMBERS(HudBarView, Component, rectTransform, fillMinWidth, fillMaxWidth, fillMinX, fillMaxX, healthText)
};

} // namespace tolvaris
