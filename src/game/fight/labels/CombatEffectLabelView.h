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
    /// For fighters at the edge, and for tall ones.
    void KeepOnScreen();

    Ref<Label> label;
    /// How far it rises, in canvas units.
    float moveY = 160;
    /// The room that it leaves free at the top of the screen, also when it has risen.
    float topMargin = 0;
    /// It appears at this scale and springs to its own size.
    float popScale = 1;
    SCENE_MEMBERS(CombatEffectLabelView, Component, label, moveY, topMargin, popScale)
};

} // namespace tolvaris
