#pragma once

#include "core/DateTime.h"
#include "core/ReactiveProperty.h"
#include "core/Ref.h"
#include "domain/Enums.h"
#include "domain/stats/Stats.h"
#include "engine/platform/Math.h"
#include "game/state/Forward.h"

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tolvaris {

class BlueprintCache;
class BlueprintProvider;
class ISession;
class ItemEvaluator;
class MobStatsCalculator;
class StatsCalculator;
struct AppliedReward;
struct BlueprintCollectionDto;
struct HeroDto;
struct HeroPublicProfile;
struct RewardCollection;

/// A hero asked for whose creation got no answer.
struct UnansweredHeroCreation {
    std::string name;
    HeroClass heroClass = HeroClass::Undefined;
};

/// The model of the signed-in session, and the owner of its stores and managers.
///
/// Start-up fills in the account and the hero, and `SessionStateLoader` the rest; until then the pointers are null.
/// The operations need a loaded session. End the scheduler's flows before destroying it.
class ClientState {
public:
    /// `dataFolder` holds the blueprint cache; empty means no cache.
    ClientState(Preferences& preferences, std::string dataFolder);
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;
    ~ClientState();

    /// The current hero's id, or 0 without one.
    std::int64_t CurrentHeroId() const;
    int HeroLevel() const;
    /// The local hero as other players see it.
    HeroPublicProfile GetLocalPublicProfile() const;

    /// Follows the hero's class, level and equipped items, once `FollowStats` has been called.
    const ReactiveProperty<Stats>& CurrentStats() const { return currentStats; }
    /// Computes the stats now, and again whenever the hero's level or equipped items change. Call it once the stores
    /// and the stats calculator are in place; a call for new stores stops following the old ones.
    void FollowStats();

    /// Applies what the server changed to the stores. With a collection and `useVisualLoot` it also queues the pickups,
    /// each from a random one of the positions, provided that the world has a loot manager by now.
    void ApplyReward(const AppliedReward& reward, const RewardCollection* rewardCollection, bool useVisualLoot,
                     std::span<const Vec3> sourceWorldPosition = {});
    /// Queues a reward's pickups and changes no store.
    void VisuallyPredictReward(const RewardCollection& rewardCollection, std::optional<Vec3> sourceWorldPosition);

    /// These test the stored amounts, without regeneration, less the predicted debt.
    bool CanAffordPurchase(const TradeEntryBlueprint& blueprint) const;
    bool CanAffordSkillUpgrade(const HeroSkillBlueprint& blueprint) const;
    bool CanAffordItemCost(Id<StackItemBlueprint> id, std::int64_t cost) const;
    bool CanAffordCurrencyCost(Id<CurrencyBlueprint> id, int cost) const;

    /// Counts a purchase in flight as paid, until the same pointer is removed.
    void AddPredictedDebt(BlueprintPtr<TradeEntryBlueprint> blueprint);
    void RemovePredictedDebt(const BlueprintPtr<TradeEntryBlueprint>& blueprint);

    /// Replaces all game data, and brings the cache, the inventory, the quests, the skills and the stats up to date.
    /// Data that fails its checks, or lacks the class of the hero in play, is a GameDataError and changes nothing.
    void RefreshAndFlushBlueprints(const BlueprintCollectionDto& blueprints);

    /// Puts a service into its member below. One that a failed load left there stays alive, since flows may wait in it.
    template <class Interface, class Service>
    void Install(std::unique_ptr<Interface>& member, std::unique_ptr<Service> service) {
        if (member)
            retiredServices.emplace_back(std::move(member));
        member = std::move(service);
    }

    std::shared_ptr<const ISession> session;
    std::vector<HeroDto> heroes;
    std::shared_ptr<const HeroDto> currentHero;
    /// The last hero creation that had no answer, until the heroes show whether the server carried it out. It
    /// outlives the create screen: any later creation looks for that hero first.
    std::optional<UnansweredHeroCreation> unansweredCreation;
    /// Owned by the application.
    IAnalyticsManager* analyticsManager = nullptr;

    /// Other heroes, as far as the profile provider has been asked or told. Entries never move or go away.
    std::unordered_map<std::int64_t, std::unique_ptr<ReactiveProperty<HeroPublicProfile>>> publicProfiles;
    /// The moment up to which idle time has been claimed.
    DateTime lastClaimedIdleTimestamp;
    /// For crash reports.
    Id<WorldObjectInstanceBlueprint> lastInteracted;

    // Each service may refer to those above it, which therefore outlive it.
    std::unique_ptr<BlueprintCache> blueprintCache;
    std::unique_ptr<IPipManager> pipManager;
    std::unique_ptr<ILeaderboardManager> leaderboardManager;
    std::unique_ptr<BlueprintProvider> blueprintProvider;
    std::unique_ptr<MobStatsCalculator> mobStatsCalculator;
    std::unique_ptr<ItemEvaluator> itemEvaluator;
    std::unique_ptr<WalletState> walletState;
    std::unique_ptr<ILocalStorage> localStorage;
    std::unique_ptr<IHeroActivityProvider> heroActivityProvider;
    std::unique_ptr<IChatManager> chatManager;
    std::unique_ptr<IGroupFightManager> groupFightManager;
    std::unique_ptr<ProgressionState> progressionState;
    std::unique_ptr<InventoryState> inventoryState;
    std::unique_ptr<StatsCalculator> statsCalculator;
    std::unique_ptr<IDiscoveredAreaManager> discoveredAreaManager;
    std::unique_ptr<IAreaLookup> areaLookup;
    std::unique_ptr<ILocalHeroMovementManager> localHeroMovementManager;
    std::unique_ptr<IHeroPublicProfileProvider> heroPublicProfileProvider;
    std::unique_ptr<IQuestManager> questManager;
    std::unique_ptr<ISkillsManager> skillsManager;
    std::unique_ptr<WorldObjectStateManager> worldObjectStateManager;
    /// Set by the world scene, which loads last.
    Ref<ILootDropManager> lootDropManager;

private:
    void RecalcuateStats();
    void QueueCurrencyAndProgression(const RewardCollection& rewardCollection, std::span<const Vec3> sources);
    /// Answers the seconds until the last of them has arrived.
    float QueueItems(const InventoryItemList& items, std::span<const Vec3> sources, bool wasted);

    ReactiveProperty<Stats> currentStats;
    BlueprintList<TradeEntryBlueprint> predictedDebt;
    std::vector<std::shared_ptr<void>> retiredServices;
    Subscriptions statsSources;
};

} // namespace tolvaris
