#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class HoldButton;
class ITooltipManager;
class Label;
class SkillIconView;

/// Everything about one skill, for the current hero: the template `skills/SkillDescription`.
class SkillDescriptionView final : public Component {
public:
    /// Without `tooltips`, the buffs in the text open nothing.
    void Initialize(const IBlueprintProvider& provider, ITooltipManager* tooltips, const IStatsCalculator& calculator,
                    const ClientState& state);
    /// Call `Initialize` first.
    void UpdateInfo(const BlueprintPtr<CombatSkillBlueprint>& skill);
    /// Marks the slice count when the skill does not fit on the wheel.
    void SetEquippable(bool equippable);

private:
    void OnLoaded() override;
    void HoldStarted();
    std::string Describe(const CombatSkillBlueprint& skill) const;

    Ref<Label> nameLabel;
    Ref<Label> descriptionLabel;
    Ref<Label> levelLabel;
    Ref<Label> cooldownLabel;
    Ref<Label> sliceCountLabel;
    Ref<Label> costLabel;
    Ref<SkillIconView> icon;
    Color positiveBuffColor;
    Color negativeBuffColor;
    /// Lies over the description.
    Ref<HoldButton> holdButton;
    Ref<SceneObject> physicalMarker;
    Ref<SceneObject> magicalMarker;
    Ref<SceneObject> itemMarker;
    SCENE_MEMBERS(SkillDescriptionView, Component, nameLabel, descriptionLabel, levelLabel, cooldownLabel,
                  sliceCountLabel, costLabel, icon, positiveBuffColor, negativeBuffColor, holdButton, physicalMarker,
                  magicalMarker, itemMarker)

    const IBlueprintProvider* blueprintProvider = nullptr;
    ITooltipManager* tooltipManager = nullptr;
    const IStatsCalculator* statsCalculator = nullptr;
    const ClientState* clientState = nullptr;
};

} // namespace tolvaris
