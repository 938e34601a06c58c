/*
 * Plays a fight whose outcome call loses its connection, then checks that the client ends up
 * showing what the server holds. The test notes the bag size and hero track beforehand, arms the
 * cut, fights, dismisses the failure popup and waits out the disconnection. It first proves that
 * the server paid the reward, and only then compares client and server.
 */
#include "domain/Blueprints.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/quests/IQuestManager.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

constexpr Id<QuestBlueprint> welcome{23}, slimes{25};

/// Waits until the connection has been lost and has come back, and the game has had a moment to catch up.
void AwaitReconnection(Journey& journey) {
    // The notice has to be seen first: waiting only for its absence would succeed at once if the
    // break had not shown yet.
    journey.WaitFor("Disconnected");
    journey.WaitUntilGone("Disconnected", 60);
    journey.Wait(2);
}

/// Everything that a call may change shows as the server has it: the bag, the wallet, the hero's tracks and the
/// quests' counters.
void ExpectAsTheServerHasIt(Journey& journey) {
    const sandbox::HeroRecord& hero = journey.ServerHero();
    ClientState& state = journey.State();

    // Compared as id and count pairs in any order, so a missing, surplus or doubled item fails, as
    // does a wrong count.
    std::vector<std::tuple<Guid, std::int64_t>> shown, held;
    for (const EvaluatedItemPtr& item : state.inventoryState->InventoryItems())
        shown.emplace_back(item->item->id, item->item->count);
    for (const InventoryItem& item : hero.items)
        held.emplace_back(item.id, item.count);
    EXPECT_THAT(shown, testing::UnorderedElementsAreArray(held)) << "the bag";

    for (const WalletCurrencyState& currency : hero.currencies)
        EXPECT_EQ(state.walletState->Get(currency.currencyType).amount.Value(), currency.amount)
            << "currency " << currency.currencyType.value;
    for (const Progression& track : hero.tracks) {
        const ProgressionState::Entry& entry = state.progressionState->Get(track.type);
        EXPECT_EQ(entry.level.Value(), track.level) << "track " << static_cast<int>(track.type);
        EXPECT_EQ(entry.value.Value(), track.value) << "track " << static_cast<int>(track.type);
    }
    for (const QuestState& quest : hero.quests) {
        const ActiveQuestPtr active = state.questManager->FindActiveQuest(quest.blueprintId);
        // A claimed quest must have left the active ones, so it has no counters to compare.
        if (quest.claimed) {
            EXPECT_FALSE(active) << "quest " << quest.blueprintId.value;
            continue;
        }
        // A failure here ends this helper, leaving later quests unchecked, but the calling test
        // runs on.
        ASSERT_TRUE(active) << "quest " << quest.blueprintId.value;
        EXPECT_EQ(active->GetQuestState().progress, quest.progress) << "quest " << quest.blueprintId.value;
    }
}

} // namespace

TEST_F(Journey, AFightWhoseClaimLosesItsAnswerShowsItsRewardOnceTheConnectionIsBack) {
    CreateReturningHero();
    controls.CompleteQuest(heroId, welcome);
    controls.StartQuest(heroId, slimes);
    EnterWorld();
    const std::size_t itemsBefore = ServerHero().items.size();
    const Progression experienceBefore = ServerHero().Track(ProgressionType::Hero);

    ToleratePlainErrors();
    // No step below spins the wheel, so the fight has to play itself out.
    GetPreferences().SetInt("AutoSpin", 1);
    Provoke();
    faults.CutAfter("Combat_ConsumeCombatOutcome");
    Tap("Interact");
    WaitForText("Failed to consume combat", 200);
    Tap("MessagePopup/Ok");
    WaitForScene(SceneName::World);
    AwaitReconnection(*this);

    // The server paid the fight before the connection broke.
    ASSERT_TRUE(ServerHero().unclaimedFights.empty());
    // Without these checks, a fight that was never paid would pass too, as both sides would agree
    // on the old state.
    ASSERT_GT(ServerHero().items.size(), itemsBefore);
    ASSERT_NE(ServerHero().Track(ProgressionType::Hero).value, experienceBefore.value);
    ASSERT_EQ(ServerHero().FindQuest(slimes)->progress, std::vector{1});
    ExpectAsTheServerHasIt(*this);
}

} // namespace tolvaris
