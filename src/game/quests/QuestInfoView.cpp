/*
 * Renders one quest into a fixed set of scene rows and cells. `UpdateQuest` sets the texts and
 * then runs three steps, for objectives, reward items and reward amounts, which each rewrite or
 * hide the widgets they own. They resolve ids through the provider that `Initialize` stores, so
 * that call has to come first, and the provider must outlive the view. Holds on item cells are
 * raised again as events that carry the cell's item.
 */
#include "game/quests/QuestInfoView.h"

#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/rewards/RewardCollection.h"
#include "engine/ui/Label.h"
#include "game/items/InventoryItemView.h"
#include "game/quests/QuestObjectiveItemView.h"
#include "game/quests/ReturnObjective.h"
#include "game/state/quests/ActiveQuest.h"

namespace tolvaris {
namespace {

// An empty amount hides the whole row, while an amount of 0 is still shown as "0". A label without
// a parent just gets its text.
void ShowAmount(Label& label, std::optional<int> amount) {
    if (SceneObject* const row = label.Object().Parent())
        row->SetActive(amount.has_value());
    if (amount)
        label.SetText(std::to_string(*amount));
}

} // namespace

void QuestInfoView::OnLoaded() {
    for (InventoryItemView* const cell : items) {
        // `cell` is captured by value and asked for its item when the hold happens, so the event
        // carries what the cell shows then, not what it held at load time.
        subscriptions += cell->holdStarted.Subscribe([this, cell] { itemHoldStarted.Raise(cell->Item()); });
        subscriptions += cell->holdEnded.Subscribe([this, cell] { itemHoldEnded.Raise(cell->Item()); });
    }
}

void QuestInfoView::Initialize(const IBlueprintProvider& provider, HeroClass heroClass) {
    blueprintProvider = &provider;
    localHeroClass = heroClass;
    for (const auto& row : objectives)
        row->Initialize(provider);
}

void QuestInfoView::UpdateQuest(const QuestBlueprint& blueprint, const ActiveQuest* activeQuest,
                                bool openedFromReturnInstance) {
    // The hand-in text needs all three: an accepted quest, finished objectives, and a view opened
    // from the return object. The null check comes first because `activeQuest` may be null.
    const bool isHandingIn = activeQuest && activeQuest->IsClaimable() && openedFromReturnInstance;
    titleLabel->SetText(blueprint.name);
    descriptionLabel->SetText(isHandingIn ? blueprint.onReturnDescription : blueprint.description);
    // Opened from the return object, the player is already there, so no objective to go there is
    // added.
    ShowObjectives(blueprint, activeQuest, activeQuest && AwaitsReturn(*activeQuest) && !openedFromReturnInstance);
    ShowRewardItems(blueprint);
    ShowRewardAmounts(blueprint);
}

void QuestInfoView::ShowObjectives(const QuestBlueprint& blueprint, const ActiveQuest* activeQuest,
                                   bool addReturnObjective) {
    BlueprintList<QuestObjectiveBlueprint> shown;
    for (const auto id : blueprint.objectives)
        shown.push_back(blueprintProvider->Get(id));
    if (addReturnObjective)
        shown.push_back(MakeReturnObjective(blueprint, *blueprintProvider));

    // Every row is visited so that those left from a longer quest get hidden. Two objectives plus
    // the return objective on four rows fill rows 0 to 2 and hide row 3.
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        objectives[i]->SetActive(i < shown.size());
        if (i >= shown.size())
            continue;
        // An index past the progress list, as for a quest not accepted or an appended objective
        // without progress, gets `notStarted`.
        const bool hasProgress = activeQuest && i < activeQuest->Progress().size();
        objectives[i]->SetObjective(*shown[i], hasProgress ? activeQuest->Progress()[i]->Progress().Value()
                                                           : QuestObjectiveItemView::notStarted);
    }
}

void QuestInfoView::ShowRewardItems(const QuestBlueprint& blueprint) {
    const ItemEvaluator itemEvaluator(*blueprintProvider);
    std::size_t filled = 0;
    for (std::size_t i = 0; i < std::min(blueprint.rewardItems.size(), items.size()); ++i) {
        const auto item = blueprintProvider->Get(blueprint.rewardItems[i]);
        if (!item->CanBeEquippedByHeroClass(localHeroClass))
            continue;
        const InventoryItemPtr reward = RewardCollection::BuildRewardItem(blueprint.level, *item);
        // `filled` advances only for usable items, so the cells stay packed: if the second of
        // three rewards is not for this class, the first and third land in cells 0 and 1.
        items[filled++]->SetItem(std::make_shared<EvaluatedItem>(itemEvaluator.Evaluate(reward)), false);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetActive(i < filled);
    rewardItemsObject->SetActive(filled > 0);
}

void QuestInfoView::ShowRewardAmounts(const QuestBlueprint& blueprint) {
    // Left empty unless a matching reward is found, which is what hides the row. Amounts of the
    // same kind are not added up; the last one is shown.
    std::optional<int> gold, gems, xp;
    for (const auto id : blueprint.rewardCurrencies) {
        const auto reward = blueprintProvider->Get(id);
        if (reward->currencyType == CurrencyBlueprint::Gold)
            gold = reward->amount;
        else if (reward->currencyType == CurrencyBlueprint::Gems)
            gems = reward->amount;
    }
    for (const auto id : blueprint.rewardProgression)
        if (const auto reward = blueprintProvider->Get(id); reward->type == ProgressionType::Hero)
            xp = reward->amount;
    ShowAmount(*goldLabel, gold);
    ShowAmount(*gemsLabel, gems);
    ShowAmount(*xpLabel, xp);
}

} // namespace tolvaris
