#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Label;

/// A label that rises from a point of the scene and fades, and then switches itself off.
class CombatEffectLabelView final : public Component {
public:
    /// Shows rich text. Starts over, also in the middle of a show. The label does not follow the point.
    void Initialize(Vec3 worldPosition, std::string text, int fontSize, Color color, float duration);
    /// Stops the show where it stands.
    void Reset();

private:
    /// Keeps a long text over a fighter at the edge from leaving the screen.
    void KeepOnScreen();

    Ref<Label> label;
    /// How far it rises, in canvas units.
    float moveY = 160;
    /// It appears at this scale and springs to its own size.
    float popScale = 1;
    SCENE_MEMBERS(CombatEffectLabelView, Component, label, moveY, popScale)
};

} // namespace tolvaris
