/*
 * Fills the popup shown after a fight with the outcome, the experience, gold and gems won, and a
 * row of item cells. Initialize takes its data from one CombatReward: ShowAmount looks up each
 * single amount, while ItemsWon builds one list of evaluated loot followed by quest items, which
 * ShowItems spreads over the cells. OnLoaded connects the button and the cells to the view's own
 * events, so listeners need not know the widgets.
 */
#include "game/items/popups/CombatRewardPopupView.h"

#include "core/Errors.h"
#include "core/Log.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/rewards/CombatReward.h"
#include "engine/ui/Label.h"
#include "game/items/InventoryItemView.h"
#include "game/state/ClientState.h"
#include "game/state/quests/FakeQuestItem.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

namespace {

/// Shows the first reward of a kind, or hides its place.
template <class Reward, class Kind>
void ShowAmount(SceneObject& root, Label& label, const std::vector<Reward>& rewards, Kind Reward::* kindOf, Kind kind) {
    // Only the first entry of the kind counts and later ones are not added to it: entries of 50
    // and 30 Gold would show 50.
    const auto reward = std::ranges::find(rewards, kind, kindOf);
    root.SetActive(reward != rewards.end());
    if (reward != rewards.end())
        label.SetText(std::to_string(reward->amount));
}

/// The loot, and after it what the fight gathered for quests.
std::vector<EvaluatedItemPtr> ItemsWon(const CombatReward& combatReward, const ClientState& clientState) {
    std::vector<EvaluatedItemPtr> items;
    for (const InventoryItemPtr& item : combatReward.rewardCollection.items)
        items.push_back(std::make_shared<const EvaluatedItem>(clientState.itemEvaluator->Evaluate(item)));

    const IBlueprintProvider& blueprints = *clientState.blueprintProvider;
    for (const QuestStateUpdate& update : combatReward.questProgress) {
        const auto quest = blueprints.Get(update.updatedState.blueprintId);
        // A progress index outside the quest's objectives, such as 2 in a quest with two of them,
        // costs only that one entry. The rest of the progress is still shown.
        if (!HasIndex(quest->objectives, update.progressIndex)) {
            Log::Warning("Quest {} has no objective {}.", update.updatedState.blueprintId, update.progressIndex);
            continue;
        }
        const auto objective = blueprints.Get(At(quest->objectives, update.progressIndex));
        // Progress on other kinds of objective yields no item, so it leaves no trace in the list.
        if (objective->type == QuestObjectiveType::GatherQuestItems)
            items.push_back(CreateFakeQuestItem(*objective, update));
    }
    return items;
}

} // namespace

void CombatRewardPopupView::OnLoaded() {
    subscriptions += okButton->clicked.ForwardTo(done);
    // The item is read when the hold is reported, not here, so ShowItems can refill a cell without
    // a new subscription.
    for (InventoryItemView* cell : itemViews) {
        subscriptions += cell->holdStarted.Subscribe([this, cell] { holdStarted.Raise(cell->Item()); });
        subscriptions += cell->holdEnded.Subscribe([this, cell] { holdEnded.Raise(cell->Item()); });
    }
}

void CombatRewardPopupView::Initialize(const CombatReward& combatReward, const ClientState& clientState) {
    const RewardCollection& rewards = combatReward.rewardCollection;
    // The two are tested separately, so an outcome that is neither Win nor Lose shows neither
    // banner.
    victory->SetActive(combatReward.outcome == CombatOutcome::Win);
    defeat->SetActive(combatReward.outcome == CombatOutcome::Lose);
    ShowAmount(*xpRoot, *xpLabel, rewards.progression, &ProgressionReward::type, ProgressionType::Hero);
    ShowAmount(*goldRoot, *goldLabel, rewards.currencies, &CurrencyReward::currencyType, CurrencyBlueprint::Gold);
    ShowAmount(*gemsRoot, *gemsLabel, rewards.currencies, &CurrencyReward::currencyType, CurrencyBlueprint::Gems);
    ShowItems(ItemsWon(combatReward, clientState));
}

void CombatRewardPopupView::ShowItems(const std::vector<EvaluatedItemPtr>& items) {
    // Loops over the cells rather than the items so that unused cells get hidden. With five cells
    // and three items, cells 0 to 2 are filled and 3 and 4 are switched off.
    for (std::size_t i = 0; i < itemViews.size(); ++i) {
        itemViews[i]->SetActive(i < items.size());
        if (i < items.size())
            itemViews[i]->SetItem(items[i], false);
    }
    itemsRoot->SetActive(!items.empty());
    secondDivider->SetActive(!items.empty());
}

} // namespace tolvaris
