#include "core/Errors.h"
#include "core/Text.h"
#include "domain/Blueprints.h"
#include "domain/items/EvaluatedItem.h"
#include "engine/scene/SceneManager.h"
#include "game/app/OverlaySceneController.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/items/InventoryItemView.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/popups/IPopupManager.h"
#include "tests/journeys/Journey.h"

#include <chrono>

namespace tolvaris {
namespace {

using Kind = sandbox::Fault::Kind;

constexpr Id<ItemBlueprint> ironSword{101};
constexpr Id<StackItemBlueprint> emberCrystal{6};

constexpr const char* startFailed = "Unhandled ignored task exception";
/// Game seconds that a trip may take to reach the World, answering whatever it is asked on the way.
constexpr double arrivalSeconds = 60;

/// A journey of its own, for a test that plays many.
class Trip final : public Journey {
public:
    void TestBody() override {}
};

/// The main road: a returning hero enters the World, wins a fight, and wears what it dropped. It is played as a
/// patient player would: every message is confirmed, and what failed is tried again.
class Road {
public:
    explicit Road(Journey& journey) : journey(journey) {}

    void Prepare() {
        journey.CreateReturningHero();
        journey.controls.PlaceAt(journey.heroId, Journey::firstSlime, {0, 0, -3});
        journey.controls.Equip(journey.heroId, journey.controls.GiveItem(journey.heroId, ironSword));
        journey.controls.GiveGoods(journey.heroId, emberCrystal, 3);
        // A player who has fought before, and keeps the sweep quick.
        journey.EditPreferences([](Preferences& preferences) { preferences.SetInt("CombatSpeed", 2); });
    }

    /// Launches, and ends in the World or on a start screen whose start-up has given up.
    bool Arrive() {
        const int failuresBefore = journey.Logged(startFailed);
        journey.Launch();
        for (double waited = 0; waited < arrivalSeconds; waited += 0.25) {
            if (IsInTheWorld())
                return true;
            if (!Answer() && journey.Logged(startFailed) > failuresBefore && IsUncovered() &&
                journey.Navigation().CurrentScene() == SceneName::Startup)
                return false;
            journey.Wait(0.25);
        }
        journey.Fail("The start-up neither reached the World nor gave up");
    }

    void Win() {
        for (int attempt = 0; !HasWon(); ++attempt) {
            if (attempt == 4)
                journey.Fail("The hero did not win the fight");
            try {
                journey.Provoke();
                journey.Tap("Interact");
                Fight();
            } catch (const PlayerGaveUp&) {
                // A refused start or a lost connection: the player looks around and tries again.
            }
            Settle();
        }
        // A fight whose claim failed is paid at the next start.
        if (!journey.ServerHero().unclaimedFights.empty()) {
            journey.Quit();
            if (!Arrive())
                journey.Fail("The start after an unclaimed fight gave up");
            Settle();
        }
        EXPECT_TRUE(journey.ServerHero().unclaimedFights.empty());
    }

    /// Wears a piece of the loot.
    void Equip() {
        const auto isLoot = [&](const EvaluatedItemPtr& item) {
            return std::ranges::none_of(itemsBefore,
                                        [&](const InventoryItem& had) { return had.id == item->item->id; });
        };
        for (int attempt = 0;; ++attempt) {
            if (attempt == 4)
                journey.Fail("The hero could not wear the loot");
            try {
                journey.Tap("HeroButton_FTUE");
                journey.WaitForScene(SceneName::Hero);
                const auto cells =
                    journey.GetEngine().Scenes().Find<EquipmentInventoryView>(Inactive::Include)->ItemViews();
                const auto loot = std::ranges::find_if(cells, [&](const auto& cell) {
                    return cell->Item() && isLoot(cell->Item()) && CanWear(cell->Item());
                });
                if (loot == cells.end())
                    journey.Fail("No loot to wear");
                const Guid item = (*loot)->Item()->item->id;
                journey.Tap((*loot)->Object());
                journey.Tap("EquipButton_FTUE");
                journey.Await("the loot worn", [&] { return journey.ServerHero().Wears(item); }, 5);
                worn = item;
                journey.Tap("WorldButton");
                journey.WaitForScene(SceneName::World);
                Settle();
                return;
            } catch (const PlayerGaveUp&) {
                Settle();
                if (journey.Navigation().CurrentScene() != SceneName::World) {
                    // An outside tap closes the item's popup.
                    if (journey.CanTap("Dim"))
                        journey.Tap("Dim");
                    if (journey.CanTap("WorldButton"))
                        journey.Tap("WorldButton");
                }
            }
        }
    }

    /// Answers what is asked, closes what was shown, and waits a while for a lost connection to come back.
    void Settle() {
        for (double quiet = 0, waited = 0; quiet < 2 && waited < arrivalSeconds; quiet += 0.25, waited += 0.25) {
            if (Answer() || journey.Visible("DisconnectedBlocker") || journey.Visible("Disconnected") || !IsUncovered())
                quiet = 0;
            journey.Wait(0.25);
        }
    }

    /// What a player in the World sees once all is quiet, and what the server knows. The bag is compared once the
    /// hero screen has shown it, which fetches it again after a failure.
    void ExpectAtPeace(std::string_view when, bool hasShownTheBag = true) {
        SCOPED_TRACE(when);
        EXPECT_EQ(journey.Navigation().CurrentScene(), SceneName::World);
        EXPECT_TRUE(IsUncovered());
        EXPECT_EQ(journey.Popups().Count(), 0);
        for (const char* cover : {"DisconnectedBlocker", "Disconnected", "Blocker", "LoadFailure"})
            EXPECT_FALSE(journey.Visible(cover)) << cover;
        EXPECT_TRUE(journey.CanTap("HeroButton_FTUE"));
        const sandbox::HeroRecord& hero = journey.ServerHero();
        for (const auto& currency : hero.currencies)
            EXPECT_EQ(journey.State().walletState->Get(currency.currencyType).amount.Value(), currency.amount)
                << "currency " << currency.currencyType.value;
        if (!hasShownTheBag)
            return;
        EXPECT_EQ(Sorted(journey.State().inventoryState->InventoryItems()), Sorted(hero.items));
        std::vector<Guid> equipped;
        for (const EvaluatedItemPtr& item : journey.State().inventoryState->GetEquippedItems())
            equipped.push_back(item->item->id);
        std::ranges::sort(equipped);
        std::vector<Guid> worn = hero.equipped;
        std::ranges::sort(worn);
        EXPECT_EQ(equipped, worn);
    }

    void NoteItems() { itemsBefore = journey.ServerHero().items; }

    std::optional<Guid> worn;

private:
    bool IsUncovered() {
        return dynamic_cast<OverlaySceneController&>(*journey.Navigation().CurrentOverlayScene())
            .LoadingScreen()
            .IsFullyHidden();
    }

    bool IsInTheWorld() { return journey.Navigation().CurrentScene() == SceneName::World && IsUncovered(); }

    bool HasWon() {
        return std::ranges::any_of(journey.ServerHero().defeated,
                                   [](const auto& entry) { return entry.worldObjectId == Journey::firstSlime; });
    }

    /// Spins whenever asked, and confirms what went wrong, until the World is back.
    void Fight() {
        journey.Await("the fight", [&] { return journey.Navigation().CurrentScene() == SceneName::Combat; }, 10);
        for (double waited = 0; journey.Navigation().CurrentScene() != SceneName::World || !IsUncovered();
             waited += 0.2) {
            if (waited > 400)
                journey.Fail("The fight never ended");
            if (journey.CanTap("SpinButton"))
                journey.Tap("SpinButton");
            Answer();
            journey.Wait(0.2);
        }
    }

    /// Taps the one way out of whatever message or popup is on top. Says whether there was one.
    bool Answer() {
        for (const char* button : {"Confirmation/Confirm", "MessagePopup/Ok", "ShortMessage/Ok", "CombatReward/Ok",
                                   "LevelUp/Close", "IdleReport/Ok", "Confirm"})
            if (journey.CanTap(button)) {
                journey.Tap(button);
                return true;
            }
        return false;
    }

    bool CanWear(const EvaluatedItemPtr& item) {
        return item->blueprint && item->blueprint->slot != ItemSlot::Offhand &&
               journey.State().HeroLevel() >= item->item->GetRequiredLevel() &&
               item->blueprint->CanBeEquippedByHeroClass(journey.State().currentHero->heroClass);
    }

    static std::vector<std::tuple<Guid, std::int64_t, int>> Sorted(const auto& items) {
        std::vector<std::tuple<Guid, std::int64_t, int>> sorted;
        for (const auto& item : items) {
            if constexpr (requires { item->item; })
                sorted.emplace_back(item->item->id, item->item->count, item->item->blueprintId.value);
            else
                sorted.emplace_back(item.id, item.count, item.blueprintId.value);
        }
        std::ranges::sort(sorted);
        return sorted;
    }

    Journey& journey;
    std::vector<InventoryItem> itemsBefore;
};

/// Failures and other notes of the running test so far.
int Reports() {
    return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

struct Outcome {
    /// What the server received before the restart at the end.
    std::vector<sandbox::ReceivedCall> calls;
    bool hasGivenUp = false;
    /// The hero's gains, as the server has them.
    int gold = 0;
    int experience = 0;
    std::size_t items = 0;
};

/// Plays the whole road, restarts, and checks that the client and the server agree. `causes` are what the log may
/// say when the start-up gives up because of the spoiled call.
Outcome Travel(Journey& journey, const std::vector<std::string>& causes = {}) {
    Outcome outcome;
    Road road(journey);
    road.Prepare();
    road.NoteItems();
    if (!road.Arrive()) {
        outcome.hasGivenUp = true;
        // Only a failed sign-in and a session that cannot load end the start-up, and they say why.
        const auto explains = [&](const LogEntry& entry) {
            return entry.message.starts_with(startFailed) &&
                   (entry.message.find("Failed to login") != std::string::npos ||
                    std::ranges::any_of(causes, [&](const std::string& cause) {
                        return entry.message.find(cause) != std::string::npos;
                    }));
        };
        EXPECT_TRUE(std::ranges::any_of(journey.LogLines(), explains)) << "a start-up that gave up without a reason";
        journey.Quit();
        EXPECT_TRUE(road.Arrive()) << "the next start";
    }
    road.Settle();
    road.ExpectAtPeace("after the start", false);
    road.Win();
    road.Equip();
    road.ExpectAtPeace("after the fight");
    outcome.calls = journey.faults.Received();

    journey.faults.Clear();
    journey.Quit();
    journey.StayAway(5);
    EXPECT_TRUE(road.Arrive()) << "the start after the road";
    road.Settle();
    road.ExpectAtPeace("after a restart");
    if (road.worn)
        EXPECT_TRUE(journey.ServerHero().Wears(*road.worn));
    const sandbox::HeroRecord& hero = journey.ServerHero();
    outcome.gold = hero.Currency(CurrencyBlueprint::Gold).amount;
    outcome.experience = hero.Track(ProgressionType::Hero).value;
    outcome.items = hero.items.size();
    return outcome;
}

/// TOLVARIS_SWEEP_FROM and TOLVARIS_SWEEP_TO choose a part of the calls to spoil, counted from 1.
/// TOLVARIS_SWEEP_AFTER also cuts the connection after each call has been carried out.
TEST_F(Journey, FaultSweep) {
    const auto started = std::chrono::steady_clock::now();
    const Outcome plain = Travel(*this);
    ASSERT_FALSE(HasFailure()) << "the road itself must be passable";
    StopListening();
    Quit();
    const std::vector<sandbox::ReceivedCall>& road = plain.calls;
    const int calls = static_cast<int>(road.size());
    std::vector<Kind> kinds{Kind::Refuse, Kind::Cut};
    if (std::getenv("TOLVARIS_SWEEP_AFTER"))
        kinds.push_back(Kind::CutAfter);

    const auto bound = [](const char* name, int fallback) {
        const char* const text = std::getenv(name);
        return ParseNumber<int>(text ? text : "").value_or(fallback);
    };
    int reports = Reports();
    for (int nth = bound("TOLVARIS_SWEEP_FROM", 1); nth <= bound("TOLVARIS_SWEEP_TO", calls); ++nth) {
        for (const Kind kind : kinds) {
            const std::string run = fmt::format("call {} ({}) {}", nth, road[nth - 1].method,
                                                kind == Kind::Refuse ? "refused"
                                                : kind == Kind::Cut  ? "cut"
                                                                     : "cut after");
            SCOPED_TRACE(run);
            Trip trip;
            trip.ToleratePlainErrors();
            const std::string& method = road[nth - 1].method;
            // As the start-up logs them: the sign-in's failure, a failed connection's, and a failed load's.
            // A cut connection fails whichever call is under way, and is what the log names.
            const std::vector<std::string> causes =
                kind != Kind::Refuse ? std::vector<std::string>{"The WebSocket failed", "no answer came"}
                                     : std::vector<std::string>{method};
            for (const std::string& text : causes)
                trip.ExpectError(text);
            trip.ExpectError("Failed to login");
            trip.ExpectError("refused the negotiation");
            trip.faults.Add(sandbox::Faults::anyCall, {kind}, {.nth = nth});
            try {
                const Outcome spoiled = Travel(trip, causes);
                if (spoiled.hasGivenUp)
                    fmt::print(stderr, "With {} the start-up gave up, as it should.\n", run);
                // One fight won and claimed once, whatever went wrong on the way.
                EXPECT_EQ(spoiled.gold, plain.gold);
                EXPECT_EQ(spoiled.experience, plain.experience);
                EXPECT_EQ(spoiled.items, plain.items);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            if (const int now = Reports(); now > reports) {
                fmt::print(stderr, "The run with {} failed.\n", run);
                reports = now;
            }
        }
    }
    fmt::print(stderr, "The road makes {} calls; the sweep took {:.1f} s.\n", calls,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

} // namespace
} // namespace tolvaris
