/*
 * Checks that the client's stores agree with the server after loading, and stay consistent as
 * equipment, rewards, purchases and passing time change them. Most tests prepare the hero through
 * `controls` before `Load()`, because loading is what copies the server's state into the stores.
 * They then change the stores through `state` and compare the outcome with the server or with its
 * own stats formula. The last test needs no session and looks only at the order in which
 * progression values change.
 */
#include "game/state/ClientState.h"

#include "domain/rewards/AppliedReward.h"
#include "game/state/RequireResult.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using Session = SessionFixture;

TEST_F(Session, LoadsWhatTheServerHas) {
    controls.Equip(heroId, controls.GiveItem(heroId, sword));
    controls.GiveGoods(heroId, ore, 4);
    controls.SetLevel(heroId, 3, 12);
    controls.StartQuest(heroId, hunt);
    controls.CompleteQuest(heroId, errand);
    Load();

    ExpectStoresMatchServer();
    const HeroPublicProfile profile = state.GetLocalPublicProfile();
    EXPECT_EQ(profile.level, 3);
    EXPECT_EQ(profile.maxItemLevel, ServerHero().Profile().maxItemLevel);
    EXPECT_EQ(profile.equippedItems.size(), 1u);
    // The expected stats come from the server's calculation on the equipment the client reports,
    // so client and server must agree on both the items and the formula.
    EXPECT_EQ(state.CurrentStats().Value(),
              server.realm.stats.CalculateHeroStats(HeroClass::Warrior, 3, {profile.equippedItems}));
}

TEST_F(Session, TheStatsFollowTheEquipmentAndTheLevel) {
    const Guid swordId = controls.GiveItem(heroId, sword);
    const Guid shieldId = controls.GiveItem(heroId, shield);
    controls.Equip(heroId, shieldId);
    Load();
    // Takes level and equipment from the stores at the moment of the call, so it fails if the
    // current stats lag behind either of them.
    const auto expectStatsOfTheStores = [&](std::string_view after) {
        EXPECT_EQ(state.CurrentStats().Value(),
                  server.realm.stats.CalculateHeroStats(HeroClass::Warrior, state.HeroLevel(),
                                                        {state.GetLocalPublicProfile().equippedItems}))
            << after;
    };
    // The changes build on one another in this order; each starts from the state the previous one
    // left.
    const std::pair<std::string_view, std::function<void()>> changes[] = {
        {"equipping", [&] { state.inventoryState->EquipItem(swordId); }},
        {"unequipping", [&] { state.inventoryState->UnequipItem(shieldId); }},
        {"a reload of what the server has",
         [&] {
             // The ring is put on at the server alone, so the stats can learn of it only through
             // the refresh.
             controls.Equip(heroId, controls.GiveItem(heroId, ringOfFire));
             Await(state.inventoryState->Refresh());
         }},
        {"a level", [&] { state.progressionState->UpdateProgression({.type = ProgressionType::Hero, .level = 4}); }},
    };
    for (const auto& [change, make] : changes) {
        const Stats before = state.CurrentStats().Value();
        make();
        // Without this, a change that did nothing would pass, since the old stats would still
        // match the old stores.
        EXPECT_NE(state.CurrentStats().Value(), before) << change;
        expectStatsOfTheStores(change);
    }
}

TEST_F(Session, AFailedLoadNamesItsCallAndMayBeBegunAgain) {
    for (const char* call :
         {"Blueprints_GetAllBlueprints", "Wallet_GetWallet", "Progression_GetProgression", "Quest_GetQuestState",
          "Logs_GetDefeatedEncounterLogs", "Logs_GetConsumedGatherLogsByWorldObject"}) {
        // One refusal per round: the load fails with an error naming that call, and the next round
        // begins another load on the same `state`.
        faults.Refuse(call);
        EXPECT_THAT([&] { Await(LoadSession()); }, testing::ThrowsMessage<ServerCallError>(testing::HasSubstr(call)));
    }
    Load();
    controls.Place(heroId, grove, {60, 0, 0});
    Await(state.localHeroMovementManager->RefreshFromServer());
    RunFor(2);
    // Six loads have failed before the good one, and still the area is announced exactly once.
    EXPECT_EQ(announcements.shown, Texts{"Grove/New Area Discovered!"});
    ExpectStoresMatchServer();
}

TEST_F(Session, RewardsChangeTheStoresAndFlyOnlyWhenAsked) {
    Load();
    // Runs past the fifteen seconds during which a full inventory is not announced again, so that
    // limit cannot hide the announcement expected at the end.
    RunFor(16);
    const auto item = [](auto id) {
        return RewardCollection::BuildRewardItem(1, **std::ranges::find(World().items, id, &ItemBlueprint::id));
    };
    const RewardCollection collection{.currencies = {{CurrencyBlueprint::Gold, 5}},
                                      .progression = {{ProgressionType::Hero, 9}}};
    const auto reward = [&](int gold) {
        return AppliedReward{.updatedCurrencies = {{CurrencyBlueprint::Gold, gold}},
                             .addedItems = {item(sword)},
                             .missedItems = {item(shield)}};
    };

    // Each of these three calls lacks one condition for flying loot: the collection, the wish to
    // show it, or the loot manager. The stores must change all the same.
    state.ApplyReward(reward(1), nullptr, true);
    state.ApplyReward(reward(2), &collection, false);
    state.lootDropManager = nullptr;
    state.ApplyReward(reward(3), &collection, true);
    RunFor(4);
    // One sword is added per call, and the missed shield is not counted.
    EXPECT_EQ(state.inventoryState->ItemCount().Value(), 3);
    // Currency updates carry the new total, not a gain: 1, 2 and 3 leave 3, not 6.
    EXPECT_EQ(state.walletState->GetCurrentAmount(CurrencyBlueprint::Gold), 3);
    EXPECT_EQ(loot->drops, Texts{});
    EXPECT_EQ(announcements.shown, Texts{});

    state.lootDropManager = loot;
    state.ApplyReward(reward(4), &collection, true, std::vector{Vec3(7, 0, 0)});
    // The amounts come from the collection (5 coins, although the new total is 4), the items from
    // the applied reward. The 7 is the x coordinate of the position passed in.
    EXPECT_EQ(loot->drops, (Texts{"9 xp from 7", "5 coins from 7", "Sword from 7", "wasted Shield from 7"}));
    // The announcement waits until about a second after the flight: nothing at 0.9 seconds, shown
    // by 1.1.
    RunFor(loot->flightSeconds + 0.9);
    EXPECT_EQ(announcements.shown, Texts{});
    RunFor(0.2);
    EXPECT_EQ(announcements.shown, Texts{"Inventory Full!/"});
}

TEST_F(Session, PurchasesInFlightCountAsPaid) {
    controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 15);
    controls.GiveGoods(heroId, ore, 10);
    controls.GiveGoods(heroId, ore, 3);
    Load();
    // With 15 gold, a price of 10 can be paid once; the predicted debt leaves 5, too little for a
    // second purchase. The ore works alike: 13 held, 12 owed, 1 left.
    const TradeEntryBlueprint forGold{.currencyCostIds = {CurrencyBlueprint::Gold}, .currencyCostAmount = {10}};
    // The second id has no amount.
    const TradeEntryBlueprint forOre{.stackItemCostIds = {ore, 77}, .stackItemCostAmount = {12}};
    for (const TradeEntryBlueprint& entry : {forGold, forOre}) {
        const BlueprintPtr<TradeEntryBlueprint> trade = std::make_shared<TradeEntryBlueprint>(entry);
        EXPECT_TRUE(state.CanAffordPurchase(*trade));
        state.AddPredictedDebt(trade);
        EXPECT_FALSE(state.CanAffordPurchase(*trade));
        // A cost of zero is affordable even for an item the hero does not have, which is how the
        // id without an amount above passes.
        EXPECT_TRUE(state.CanAffordItemCost(77, 0));
        state.RemovePredictedDebt(trade);
        EXPECT_TRUE(state.CanAffordPurchase(*trade));
    }
}

TEST_F(Session, CurrenciesRegenerateOnDemandButPayOnlyAsStored) {
    BlueprintCollection world = World();
    // The currency grows by one every 60,000 ms up to 10.
    world.Add(CurrencyBlueprint{{9001}, "", "", 10, 60'000});
    controls.PublishGameData(world);
    Load();
    WalletState& wallet = *state.walletState;
    // In 150 seconds two whole ticks pass, so 6 becomes 8. The third is 30 seconds away, and the
    // fourth, which reaches 10, comes 60 seconds later, at 90.
    wallet.UpdateCurrency({9001, 6, UtcNow().AddSeconds(-150)});
    EXPECT_EQ(wallet.GetCurrentAmount(9001), 8);
    EXPECT_NEAR(wallet.GetTimeUntilTick(9001), 30, 1e-6);
    EXPECT_NEAR(wallet.GetTimeUntilMaxValue(9001), 90, 1e-6);
    // Growth is only computed for display; payment looks at the stored 6, so 7 is too much
    // although 8 are shown.
    EXPECT_FALSE(state.CanAffordCurrencyCost(9001, 7));

    // An amount above the maximum is kept rather than cut down to 10, and no time remains to wait
    // for.
    wallet.UpdateCurrency({9001, 12, UtcNow()});
    EXPECT_EQ(wallet.GetCurrentAmount(9001), 12);
    EXPECT_EQ(wallet.GetTimeUntilMaxValue(9001), 0);
}

TEST(Progression, AnObserverOfTheLevelSeesTheNewValue) {
    ProgressionState progression;
    const auto& hero = progression.Get(ProgressionType::Hero);
    int seen = -1;
    // The observer reads the value from inside the level's notification, so the value has to be
    // stored before the level changes.
    const Subscription observing = hero.level.Subscribe([&] { seen = hero.value.Value(); });
    progression.UpdateProgression(Progression{.type = ProgressionType::Hero, .level = 2, .value = 30});
    EXPECT_EQ(seen, 30);
}

} // namespace
} // namespace tolvaris
