#pragma once

#include "domain/Enums.h"
#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class InventoryItemView;
class Label;
class QuestObjectiveItemView;

/// A quest's title, story, objectives and rewards. Nothing of one quest is left when it shows the next.
class QuestInfoView final : public Component {
public:
    Event<EvaluatedItemPtr> itemHoldStarted;
    Event<EvaluatedItemPtr> itemHoldEnded;

    void Initialize(const IBlueprintProvider& provider, HeroClass heroClass);
    /// `activeQuest` is null for a quest that is not accepted.
    void UpdateQuest(const QuestBlueprint& blueprint, const ActiveQuest* activeQuest, bool openedFromReturnInstance);

private:
    void OnLoaded() override;

    void ShowObjectives(const QuestBlueprint& blueprint, const ActiveQuest* activeQuest, bool addReturnObjective);
    void ShowRewardItems(const QuestBlueprint& blueprint);
    void ShowRewardAmounts(const QuestBlueprint& blueprint);

    Ref<Label> titleLabel;
    Ref<Label> descriptionLabel;
    std::vector<Ref<QuestObjectiveItemView>> objectives;
    std::vector<Ref<InventoryItemView>> items;
    /// Each is shown and hidden together with its parent.
    Ref<Label> goldLabel, gemsLabel, xpLabel;
    Ref<SceneObject> rewardItemsObject;
    SCENE_MEMBERS(QuestInfoView, Component, titleLabel, descriptionLabel, objectives, items, goldLabel, gemsLabel,
                  xpLabel, rewardItemsObject)

    const IBlueprintProvider* blueprintProvider = nullptr;
    HeroClass localHeroClass{};
};

} // namespace tolvaris
