/*
 * Fills a ClientState step by step from server answers, where each step builds on services of
 * earlier ones. The game data comes first, as the wallet, hero, area, quest, skill and world
 * object steps all dereference its provider. The hero step also needs the wallet and the badges,
 * the whereabouts need the chat manager, and the quests need the local storage and the movement
 * manager. A required answer that is missing throws and ends the step, leaving in place what was
 * already installed. A repeated load then goes through Install, which retires the earlier services
 * instead of destroying them.
 */
#include "game/state/SessionStateLoader.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "domain/Blueprints.h"
#include "domain/items/ItemEvaluator.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/MobStatsCalculator.h"
#include "domain/stats/StatsCalculator.h"
#include "domain/validation/GameDataChecks.h"
#include "game/state/ClientState.h"
#include "game/state/RequireResult.h"
#include "game/state/areas/AreaLookup.h"
#include "game/state/areas/DiscoveredAreaManager.h"
#include "game/state/badges/PipManager.h"
#include "game/state/blueprints/BlueprintCache.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/SkillsManager.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/LocalHeroMovementManager.h"
#include "game/state/quests/QuestManager.h"
#include "game/state/social/ChatManager.h"
#include "game/state/social/GroupFightManager.h"
#include "game/state/social/HeroActivityProvider.h"
#include "game/state/social/HeroPublicProfileProvider.h"
#include "game/state/social/LeaderboardManager.h"
#include "game/state/storage/PreferencesLocalStorage.h"
#include "game/state/time/IServerTime.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

constexpr int leaderboardSize = 50;
constexpr int chatMessageLimit = 30;
// Thirty minutes: a load at 12:00 asks for defeats from 11:30 on.
constexpr TimeSpan defeatLogSpan{30 * TimeSpan::ticksPerMinute};

} // namespace

// Needs neither game data nor a hero, but must run before LoadHero, which dereferences the pip
// manager.
void SessionStateLoader::CreateBadges(IGameClient& client, ClientState& clientState, Preferences& preferences) {
    clientState.Install(clientState.pipManager, std::make_unique<PipManager>(preferences));
    clientState.Install(clientState.leaderboardManager, std::make_unique<LeaderboardManager>(client, leaderboardSize));
    // So that the hub's first look at it is quick.
    Ignore(clientState.leaderboardManager->GetEntries(LeaderboardBlueprint::HeroLevel));
}

Task<> SessionStateLoader::LoadGameData() {
    const Scheduler& clock = Scheduler::Current();
    const double start = clock.RealtimeSinceStartup();
    // Held in a local until the class check has passed, so refused data never becomes the
    // session's provider.
    auto provider = co_await clientState.blueprintCache->FetchBlueprints(&client);
    Log::Info("[time] Fetch Blueprints: {:.2f} ms", (clock.RealtimeSinceStartup() - start) * 1000);
    // Without a chosen hero there is no class to check, and the data is taken as it comes.
    if (clientState.currentHero) {
        try {
            RequirePlayableHeroClass(*provider, clientState.currentHero->heroClass);
        } catch (const GameDataError&) {
            // Newer data may know the class, and the copy on the device would hide it.
            clientState.blueprintCache->Forget();
            throw;
        }
    }
    // Must precede the two services below, which are built on a reference to the installed
    // provider. An earlier provider is retired, since services from a failed load may still refer
    // to it.
    clientState.Install(clientState.blueprintProvider, std::move(provider));

    clientState.Install(clientState.mobStatsCalculator,
                        std::make_unique<MobStatsCalculator>(*clientState.blueprintProvider));
    clientState.Install(clientState.itemEvaluator, std::make_unique<ItemEvaluator>(*clientState.blueprintProvider));
}

Task<> SessionStateLoader::LoadWallet() {
    const auto response = co_await client.Wallet().GetWallet(clientState.CurrentHeroId());
    const Wallet wallet = ToDomain(RequireResult(response, "Wallet_GetWallet"));
    // A currency that the game data lacks could be neither shown nor spent.
    for (const WalletCurrencyState& currency : wallet.currencies)
        if (clientState.blueprintProvider->Get(currency.currencyType)->id == 0)
            throw ArgumentError(
                fmt::format("The wallet holds currency {}, which the game data lacks.", currency.currencyType.value));
    clientState.Install(clientState.walletState,
                        std::make_unique<WalletState>(*clientState.blueprintProvider, serverTime));
    clientState.walletState->UpdateCurrencies(wallet.currencies);
}

Task<> SessionStateLoader::LoadHero() {
    // A copy, so that id, class and inventory stay the same across the awaits even if currentHero
    // is replaced meanwhile.
    const HeroDto hero = *clientState.currentHero;
    const BlueprintProvider& provider = *clientState.blueprintProvider;
    clientState.Install(clientState.localStorage, std::make_unique<PreferencesLocalStorage>(preferences));
    clientState.Install(clientState.heroActivityProvider, std::make_unique<HeroActivityProvider>(client));
    clientState.Install(clientState.chatManager, std::make_unique<ChatManager>(clientState, client, chatMessageLimit));
    clientState.Install(clientState.groupFightManager,
                        std::make_unique<GroupFightManager>(client, provider, serverTime, hero.id));

    const auto response = co_await client.Progression().GetProgression(hero.id);
    const auto progression = ToDomain(RequireResult(response, "Progression_GetProgression"));
    // Created only once the answer is known to be good, then filled before the inventory receives
    // a reference to it.
    clientState.Install(clientState.progressionState, std::make_unique<ProgressionState>());
    clientState.progressionState->UpdateProgression(progression);

    clientState.Install(clientState.inventoryState,
                        std::make_unique<InventoryState>(*clientState.itemEvaluator, *clientState.progressionState,
                                                         provider, client, hero.id, hero.inventoryId,
                                                         *clientState.walletState, announcements,
                                                         *clientState.pipManager, hero.heroClass, preferences));
    // Awaited before FollowStats, so that the equipped items are loaded by the time the stats are
    // followed.
    co_await clientState.inventoryState->TryRefresh();
    // The recalculation dereferences this calculator, so it has to exist before FollowStats
    // subscribes.
    clientState.Install(clientState.statsCalculator, std::make_unique<StatsCalculator>(provider));
    clientState.FollowStats();
}

// The lookup is taken by value, so the coroutine owns it while it is suspended in the first await;
// a reference could dangle by then.
Task<> SessionStateLoader::LoadWhereabouts(AreaLookup areaLookup) {
    clientState.Install(
        clientState.discoveredAreaManager,
        std::make_unique<DiscoveredAreaManager>(client, clientState.CurrentHeroId(), *clientState.analyticsManager));
    co_await clientState.discoveredAreaManager->Refresh();

    // Initialised before it is moved into the session, because the movement manager below is given
    // a reference to the installed one.
    areaLookup.Initialize(*clientState.blueprintProvider);
    clientState.Install(clientState.areaLookup, std::make_unique<AreaLookup>(std::move(areaLookup)));
    clientState.Install(clientState.localHeroMovementManager,
                        std::make_unique<LocalHeroMovementManager>(client, clientState, serverTime,
                                                                   *clientState.areaLookup, announcements));
    // The hero's position must be in before the chat is fetched, since the zone asked for is the
    // movement manager's current one.
    co_await clientState.localHeroMovementManager->RefreshFromServer();

    co_await clientState.chatManager->FetchChatByZone(clientState.localHeroMovementManager->CurrentZone());
    clientState.Install(clientState.heroPublicProfileProvider,
                        std::make_unique<HeroPublicProfileProvider>(client, clientState));
}

Task<> SessionStateLoader::LoadQuests() {
    // Installed before the quest state is requested. If that answer fails, the manager stays
    // behind without its state until the next load replaces it.
    clientState.Install(clientState.questManager,
                        std::make_unique<QuestManager>(*clientState.blueprintProvider, client, clientState,
                                                       *clientState.localStorage, *clientState.localHeroMovementManager,
                                                       announcements, *clientState.analyticsManager));
    const auto quests = co_await client.Quest().GetQuestState(clientState.CurrentHeroId());
    clientState.questManager->InitializeQuestState(ToDomain(RequireResult(quests, "Quest_GetQuestState")));
    // Comes after the quest state, so that tracking is restored against the quests the server
    // reported.
    clientState.questManager->RestoreTrackedQuests();
}

// Until this has run, GetLocalPublicProfile and RefreshAndFlushBlueprints cannot be used, as both
// dereference the skills manager.
Task<> SessionStateLoader::LoadSkills() {
    clientState.Install(clientState.skillsManager,
                        std::make_unique<SkillsManager>(client, *clientState.blueprintProvider, clientState));
    co_await clientState.skillsManager->Refresh();
}

Task<> SessionStateLoader::LoadWorldObjectState() {
    const std::int64_t heroId = clientState.CurrentHeroId();
    // Read once, before the requests, so that the end of the defeat log and the idle timestamp are
    // the same moment, however long the answers take.
    const DateTime now = serverTime.UtcNow();
    const auto defeatLog = co_await client.Logs().GetDefeatedEncounterLogs(heroId, now - defeatLogSpan, now);
    const auto defeats = ToDomain(RequireResult(defeatLog, "Logs_GetDefeatedEncounterLogs"));
    const auto gatherLog = co_await client.Logs().GetConsumedGatherLogsByWorldObject(heroId);
    auto gathers = ToDomain(RequireResult(gatherLog, "Logs_GetConsumedGatherLogsByWorldObject"));

    // Built only after both logs have arrived, so a failure in either leaves the member untouched.
    clientState.Install(clientState.worldObjectStateManager,
                        std::make_unique<WorldObjectStateManager>(defeats, std::move(gathers),
                                                                  *clientState.blueprintProvider, serverTime));
    // Set last, so a failed load does not move the idle time claim forward.
    clientState.lastClaimedIdleTimestamp = now;
}

} // namespace tolvaris
