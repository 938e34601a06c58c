/*
 * Holds the operations that span several stores of the session. A reward is written to the
 * inventory, progression and wallet first, and only then queued as pickups, which are mere show.
 * The affordability checks read the same stores and subtract the purchases still in flight. Stats
 * are derived from the hero's class, level and equipped items, and are computed again when level
 * or equipment changes or when the game data is replaced. Apart from CurrentHeroId and the debt
 * list, the operations dereference services without a check, so those must be installed first.
 */
#include "game/state/ClientState.h"

#include "domain/Blueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/rewards/AppliedReward.h"
#include "domain/rewards/RewardCollection.h"
#include "domain/stats/MobStatsCalculator.h"
#include "domain/stats/StatsCalculator.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/ILootDropManager.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/blueprints/BlueprintCache.h"
#include "game/state/hero/ISkillsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/state/social/IChatManager.h"
#include "game/state/social/IGroupFightManager.h"
#include "game/state/social/IHeroActivityProvider.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/social/ILeaderboardManager.h"
#include "game/state/storage/ILocalStorage.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "protocol/BlueprintConversions.h"
#include "protocol/Conversions.h"

#include <algorithm>

namespace tolvaris {
namespace {

// Strips the evaluation and shares the item pointers, in the order of the input.
InventoryItemList OwnedItemsOf(const ObservableList<EvaluatedItemPtr>& items) {
    InventoryItemList owned;
    for (const EvaluatedItemPtr& item : items)
        owned.push_back(item->item);
    return owned;
}

/// The amount beside the first occurrence of `id`, or 0.
template <class Good>
int CostOf(Id<Good> id, const std::vector<Id<Good>>& ids, const std::vector<int>& amounts) {
    // An id without an amount beside it costs 0: for ids {7, 9} and amounts {5}, 7 costs 5 and 9
    // costs 0.
    const auto found = std::ranges::find(ids, id);
    return found != ids.end() && HasIndex(amounts, found - ids.begin()) ? At(amounts, found - ids.begin()) : 0;
}

/// Only the pairs that both parallel lists hold count.
bool CanAffordAll(const ClientState& state, const std::vector<Id<CurrencyBlueprint>>& currencyIds,
                  const std::vector<int>& currencyAmounts, const std::vector<Id<StackItemBlueprint>>& itemIds,
                  const std::vector<int>& itemAmounts) {
    // Currencies are tested before items, and the first shortfall ends the check. Empty lists cost
    // nothing, so the answer is then true.
    for (std::size_t i = 0; i < std::min(currencyIds.size(), currencyAmounts.size()); ++i)
        if (!state.CanAffordCurrencyCost(currencyIds[i], currencyAmounts[i]))
            return false;
    for (std::size_t i = 0; i < std::min(itemIds.size(), itemAmounts.size()); ++i)
        if (!state.CanAffordItemCost(itemIds[i], itemAmounts[i]))
            return false;
    return true;
}

} // namespace

ClientState::ClientState(Preferences& preferences, std::string dataFolder)
    : blueprintCache(std::make_unique<BlueprintCache>(preferences, std::move(dataFolder))) {}

// Defined here because the header only forward-declares most services, and a unique_ptr needs the
// complete type to delete it. Members go in reverse order of declaration, so the stats
// subscriptions end before the stores they listen to.
ClientState::~ClientState() = default;

std::int64_t ClientState::CurrentHeroId() const {
    return currentHero ? currentHero->id : 0;
}

int ClientState::HeroLevel() const {
    return progressionState->Get(ProgressionType::Hero).level.Value();
}

// Needs a current hero, unlike CurrentHeroId, which answers 0 without one. The maximum item level
// is read from its progression's value, whereas the hero level comes from the level.
HeroPublicProfile ClientState::GetLocalPublicProfile() const {
    return {.heroId = currentHero->id,
            .name = currentHero->name,
            .heroClass = currentHero->heroClass,
            .level = HeroLevel(),
            .maxItemLevel = progressionState->Get(ProgressionType::MaxItemLevel).value.Value(),
            .activeSkills = skillsManager->ActiveSkillIds(),
            .equippedItems = OwnedItemsOf(inventoryState->GetEquippedItems())};
}

void ClientState::FollowStats() {
    // Install keeps replaced stores alive, so without this an old store could still trigger a
    // recalculation.
    statsSources.Clear();
    statsSources += progressionState->Get(ProgressionType::Hero).level.Subscribe([this] { RecalcuateStats(); });
    statsSources += inventoryState->GetEquippedItems().collectionChanged.Subscribe([this] { RecalcuateStats(); });
}

void ClientState::RecalcuateStats() {
    const EquippedItems equipped{OwnedItemsOf(inventoryState->GetEquippedItems())};
    currentStats.Set(statsCalculator->CalculateHeroStats(currentHero->heroClass, HeroLevel(), equipped));
}

void ClientState::ApplyReward(const AppliedReward& reward, const RewardCollection* rewardCollection, bool useVisualLoot,
                              std::span<const Vec3> sourceWorldPosition) {
    // The stores are updated in any case, even when no pickups are to be shown.
    inventoryState->AddToInventory(reward.addedItems);
    inventoryState->UpdateItemsInInventory(reward.updatedItems);
    progressionState->UpdateProgression(reward.updatedProgression);
    walletState->UpdateCurrencies(reward.updatedCurrencies);
    // The loot manager arrives with the world scene, so a reward applied earlier has nothing to
    // show it.
    if (!rewardCollection || !useVisualLoot || !lootDropManager)
        return;

    QueueCurrencyAndProgression(*rewardCollection, sourceWorldPosition);
    QueueItems(reward.addedItems, sourceWorldPosition, false);
    // Stacks that merely grew reach the inventory through updatedItems; gainedStackItems serves
    // the pickups alone.
    QueueItems(reward.gainedStackItems, sourceWorldPosition, false);
    const float lastMissedArrival = QueueItems(reward.missedItems, sourceWorldPosition, true);
    // The notice gets the last missed arrival plus one second: arrivals at 1.5 and 2.25 give 3.25.
    // It is not awaited.
    if (!reward.missedItems.empty())
        Ignore(inventoryState->NotifyInventoryFull(lastMissedArrival + 1));
}

void ClientState::VisuallyPredictReward(const RewardCollection& rewardCollection,
                                        std::optional<Vec3> sourceWorldPosition) {
    if (!lootDropManager)
        return;
    // PickLootSource takes a span, so a single position becomes a list of one, and no position an
    // empty list, which yields no source. The vector must outlive the two calls that view it.
    const auto sources = sourceWorldPosition ? std::vector{*sourceWorldPosition} : std::vector<Vec3>();
    QueueCurrencyAndProgression(rewardCollection, sources);
    QueueItems(rewardCollection.items, sources, false);
}

void ClientState::QueueCurrencyAndProgression(const RewardCollection& rewardCollection, std::span<const Vec3> sources) {
    for (const ProgressionReward& reward : rewardCollection.progression)
        lootDropManager->AddProgressionToQueue(reward, PickLootSource(sources));
    for (const CurrencyReward& reward : rewardCollection.currencies)
        lootDropManager->AddCurrencyToQueue(reward, PickLootSource(sources));
}

// Each item draws its own source, so one reward can fly in from several places. The result is the
// latest arrival, whatever the order, and 0 for an empty list.
float ClientState::QueueItems(const InventoryItemList& items, std::span<const Vec3> sources, bool wasted) {
    float lastArrival = 0;
    for (const InventoryItemPtr& item : items) {
        const auto evaluated = std::make_shared<const EvaluatedItem>(itemEvaluator->Evaluate(item));
        lastArrival =
            std::max(lastArrival, lootDropManager->AddItemToQueue(evaluated, PickLootSource(sources), wasted));
    }
    return lastArrival;
}

bool ClientState::CanAffordPurchase(const TradeEntryBlueprint& blueprint) const {
    return CanAffordAll(*this, blueprint.currencyCostIds, blueprint.currencyCostAmount, blueprint.stackItemCostIds,
                        blueprint.stackItemCostAmount);
}

bool ClientState::CanAffordSkillUpgrade(const HeroSkillBlueprint& blueprint) const {
    return CanAffordAll(*this, blueprint.upgradeCurrencyCostIds, blueprint.upgradeCurrencyCostAmount,
                        blueprint.upgradeStackItemCostIds, blueprint.upgradeStackItemCostAmount);
}

// Adds up all stacks of the item before taking off the debt. Stacks of 30 and 15 with one pending
// trade of 20 leave 25, so a cost of 25 passes and 26 does not.
bool ClientState::CanAffordItemCost(Id<StackItemBlueprint> id, std::int64_t cost) const {
    std::int64_t available = 0;
    for (const EvaluatedItemPtr& item : inventoryState->InventoryItems())
        if (item->stackItemBlueprint && item->stackItemBlueprint->id == id)
            available = WrapAdd(available, item->item->count);
    for (const auto& trade : predictedDebt)
        available = WrapSub(available, CostOf(id, trade->stackItemCostIds, trade->stackItemCostAmount));
    return available >= cost;
}

// Two pending trades of 40 against a balance of 100 leave 20. Should debt exceed the balance, even
// a cost of 0 is refused.
bool ClientState::CanAffordCurrencyCost(Id<CurrencyBlueprint> id, int cost) const {
    std::int64_t available = walletState->Get(id).amount.Value();
    for (const auto& trade : predictedDebt)
        available -= CostOf(id, trade->currencyCostIds, trade->currencyCostAmount);
    return available >= cost;
}

// The same blueprint may be added more than once, and each entry counts towards the debt.
void ClientState::AddPredictedDebt(BlueprintPtr<TradeEntryBlueprint> blueprint) {
    predictedDebt.push_back(std::move(blueprint));
}

// Takes out one entry at most, so two pending purchases of the same trade need two removals. An
// entry that is not there is ignored.
void ClientState::RemovePredictedDebt(const BlueprintPtr<TradeEntryBlueprint>& blueprint) {
    if (const auto found = std::ranges::find(predictedDebt, blueprint); found != predictedDebt.end())
        predictedDebt.erase(found);
}

void ClientState::RefreshAndFlushBlueprints(const BlueprintCollectionDto& blueprints) {
    // Checked whole before anything changes: data that is refused leaves the old in place.
    BlueprintCollection collection = ToSoundGameData(blueprints);
    // Tested on a provider built from the new collection, before that collection is moved into the
    // live one.
    if (currentHero)
        RequirePlayableHeroClass(BlueprintProvider(collection), currentHero->heroClass);
    // The provider is updated in place, since the calculators and managers hold references to it;
    // a new object would leave them on the old data.
    blueprintProvider->UpdateAll(std::move(collection));
    // The cache takes the received form, as the converted collection has been moved away by now.
    blueprintCache->OnBlueprintsRefreshed(blueprints, *blueprintProvider);
    inventoryState->OnBlueprintsRefreshed();
    questManager->OnBlueprintsRefreshed();
    skillsManager->OnBlueprintsRefreshed();
    // New game data can alter the stats while level and equipment stay the same, so the
    // subscriptions cannot be relied on here.
    RecalcuateStats();
}

} // namespace tolvaris
