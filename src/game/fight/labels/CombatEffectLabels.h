#pragma once

#include "engine/scene/Component.h"
#include "game/fight/labels/ICombatEffectLabels.h"

namespace tolvaris {

class CombatEffectLabelView;

/// Shows floating labels on the combat screen, and reuses those that have faded.
class CombatEffectLabels final : public Component, public ICombatEffectLabels {
public:
    void ShowDamageNumber(Vec3 worldPosition, int damageNumber, bool crit, int block) override;
    void ShowInfoText(Vec3 worldPosition, const std::string& text, Color color) override;

private:
    CombatEffectLabelView& TakeLabel();

    Template<CombatEffectLabelView> labelTemplate;
    Ref<SceneObject> root;
    int damageSize = 64;
    int critSize = 96;
    int infoSize = 44;
    /// Numbers start at these offsets in turn, so that quick hits and a buff's name do not cover each other.
    std::vector<Vec3> numberOffsets;
    SCENE_MEMBERS(CombatEffectLabels, Component, labelTemplate, root, damageSize, critSize, infoSize, numberOffsets)

    /// Those that are switched off are free.
    std::vector<Ref<CombatEffectLabelView>> labelPool;
    std::size_t numbersShown = 0;
};

} // namespace tolvaris
