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
#include "net/Deadline.h"
#include "tests/journeys/Journey.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ranges>

#ifdef __has_feature
#if __has_feature(address_sanitizer)
#define TOLVARIS_KEEPS_FREED_MEMORY 1
#endif
#endif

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

    /// Launches, and says whether the World was reached: a start that fails on the way says so and tries again.
    bool Arrive() {
        journey.Launch();
        for (double waited = 0; waited < arrivalSeconds; waited += 0.25) {
            if (IsInTheWorld())
                return true;
            if (!message.empty() && !shownAt && journey.Sees(message))
                shownAt = waited;
            Answer();
            journey.Wait(0.25);
        }
        return false;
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
                journey.Fail("The start after an unclaimed fight did not reach the World");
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
    /// A text that the start is watched for, and when it showed, in seconds after the launch.
    std::string message;
    std::optional<double> shownAt;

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
        for (const auto& item : items)
            if constexpr (requires { item->item; })
                sorted.emplace_back(item->item->id, item->item->count, item->item->blueprintId.value);
            else
                sorted.emplace_back(item.id, item.count, item.blueprintId.value);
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
    /// The hero's gains, as the server has them.
    int gold = 0;
    int experience = 0;
    std::size_t items = 0;
};

/// Plays the whole road, restarts, and checks that the client and the server agree. The first start must show
/// `message`, if given, within `messageSeconds`.
Outcome Travel(Journey& journey, std::string message = {}, double messageSeconds = 0) {
    Outcome outcome;
    Road road(journey);
    road.Prepare();
    road.NoteItems();
    road.message = std::move(message);
    // Whatever failed on the way, the start tries again until the server answers.
    const bool hasArrived = road.Arrive();
    EXPECT_EQ(journey.Logged(startFailed), 0) << "the start gave up";
    if (!road.message.empty()) {
        EXPECT_TRUE(road.shownAt) << "the start never said \"" << road.message << '"';
        EXPECT_LE(road.shownAt.value_or(0), messageSeconds) << road.message;
    }
    if (!hasArrived) {
        ADD_FAILURE() << "the start did not reach the World";
        return outcome;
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
                const Outcome spoiled = Travel(trip);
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

/// A new player's first start, played patiently: it agrees, names its hero, taps Create again whenever it may after a
/// failure, and confirms what went wrong, until it is in the World. Says whether it got there.
bool ArriveAsNewcomer(Journey& trip) {
    trip.Launch();
    bool hasTyped = false;
    for (double waited = 0; waited < 2 * arrivalSeconds; waited += 0.25) {
        const SceneName scene = trip.Navigation().CurrentScene();
        if (scene == SceneName::World && dynamic_cast<OverlaySceneController&>(*trip.Navigation().CurrentOverlayScene())
                                             .LoadingScreen()
                                             .IsFullyHidden())
            return true;
        for (const char* button : {"Agree", "Confirm", "MessagePopup/Ok", "ShortMessage/Ok"})
            if (trip.CanTap(button))
                trip.Tap(button);
        if (scene == SceneName::CreateHero && !hasTyped && trip.CanTap("NameField")) {
            trip.Tap("NameField");
            trip.Type("Tamsin");
            hasTyped = true;
        }
        if (hasTyped && trip.CanTap("Create"))
            trip.Tap("Create");
        trip.Wait(0.25);
    }
    return false;
}

/// Each call of a first start up to the hero's creation and the call after it, refused, cut, and cut after it was
/// carried out: the start reaches the World with one account and one hero. The session's load that follows is swept
/// on a returning player above.
TEST_F(Journey, FaultSweepOfAFirstStart) {
    const auto started = std::chrono::steady_clock::now();
    StopListening();
    std::vector<sandbox::ReceivedCall> road;
    {
        Trip plain;
        plain.faults.StartRecording();
        ASSERT_TRUE(ArriveAsNewcomer(plain)) << "the road itself must be passable";
        road = plain.faults.Received();
    }
    const auto created = std::ranges::find(road, "Hero_CreateHero", &sandbox::ReceivedCall::method);
    ASSERT_NE(created, road.end());
    const int calls = static_cast<int>(std::min(road.end(), created + 2) - road.begin());

    int reports = Reports();
    for (int nth = 1; nth <= calls; ++nth) {
        for (const Kind kind : {Kind::Refuse, Kind::Cut, Kind::CutAfter}) {
            const std::string& method = road[nth - 1].method;
            const std::string run = fmt::format("call {} ({}) {}", nth, method,
                                                kind == Kind::Refuse ? "refused"
                                                : kind == Kind::Cut  ? "cut"
                                                                     : "cut after");
            SCOPED_TRACE(run);
            Trip trip;
            trip.ToleratePlainErrors();
            for (const char* text : {"The WebSocket failed", "no answer came", "Failed to login",
                                     "refused the negotiation", "Failed to create hero"})
                trip.ExpectError(text);
            trip.ExpectError(method);
            trip.faults.StartRecording();
            const std::size_t accounts = trip.server.accounts.Count();
            trip.faults.Add(sandbox::Faults::anyCall, {kind}, {.nth = nth});
            try {
                if (!ArriveAsNewcomer(trip)) {
                    ADD_FAILURE() << "the start did not reach the World";
                } else {
                    EXPECT_EQ(trip.Logged(startFailed), 0) << "the start gave up";
                    EXPECT_EQ(trip.server.accounts.Count(), accounts + 1) << "one account";
                    const std::int64_t user = trip.controls.Hero(trip.State().CurrentHeroId()).userId;
                    EXPECT_EQ(std::ranges::count(trip.server.realm.Heroes() | std::views::values, user,
                                                 &sandbox::HeroRecord::userId),
                              1)
                        << "one hero";
                }
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
            if (const int now = Reports(); now > reports) {
                fmt::print(stderr, "The run with {} failed.\n", run);
                reports = now;
            }
        }
    }
    fmt::print(stderr, "The first start makes {} calls up to its hero and the next; the sweep took {:.1f} s.\n", calls,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

/// The most memory that this process has held since the last reset, in bytes; 0 where the system does not say.
std::size_t PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return ParseNumber<std::size_t>(Trim(line.substr(6, line.size() - 6 - 3))).value_or(0) << 10;
    return 0;
}

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A peer that answers once with something hostile, then behaves. Each case runs the main road: the start shows what
/// failed within the deadline, nothing crashes, memory stays within budget, and the World is reached.
TEST_F(Journey, AHostilePeer) {
    StopListening();
    // Once a first trip has warmed the process up, a trip needs little more than the hostile answer: the peer's copy
    // of a huge message, which it makes here in the same process, and what the game makes of it. A sanitizer keeps
    // what is freed for a while, and so much of what a trip has used.
#if TOLVARIS_KEEPS_FREED_MEMORY
    constexpr std::size_t tripBudget = std::size_t{384} << 20;
#else
    constexpr std::size_t tripBudget = std::size_t{4} << 20;
#endif
    constexpr double late = answerDeadlineSeconds + 8;
    constexpr const char* okStatus = R"({"status":{"code":200,"message":"","details":""},)";
    struct Hostility {
        const char* method;
        sandbox::Fault fault;
        const char* message;
        /// How many messages of the largest size that is read the trip may hold at once, the peer's own included.
        int largestMessages = 0;
    };
    const Hostility cases[] = {
        {"/Client/LoginWithCustomID", {Kind::Hold}, "Failed to sign in (1)"},
        {"/api/game/user/login-user",
         {.kind = Kind::Nonsense, .message = R"({"result":{"userId":1}})"},
         "Failed to connect to server (1)"},
        {"/gameHub/negotiate", {Kind::Hold}, "Failed to connect to server (1)"},
        {"Server_GetServerInfo", {Kind::Hold}, "Server error"},
        {"Hero_GetHeroesByUser", {Kind::Trickle}, "Failed to get heroes (1)"},
        {"Wallet_GetWallet", {.kind = Kind::Nonsense, .message = R"("a wallet")"}, "Failed to load the game (1)"},
        {"Wallet_GetWallet", {Kind::Hold}, "Failed to load the game (1)"},
        // Well-formed nonsense: a negative amount, game data without its lists, and a currency that does not exist.
        {"Wallet_GetWallet",
         {.kind = Kind::Nonsense,
          .message = std::string(okStatus) + R"("result":{"heroId":1,"currencies":[)" +
                     R"({"currencyType":{"value":1},"amount":-5}]}})"},
         "Failed to load the game (1)"},
        {"Blueprints_GetAllBlueprints",
         {.kind = Kind::Nonsense, .message = std::string(okStatus) + R"("result":{}})"},
         "Failed to load the game"},
        {"Wallet_GetWallet",
         {.kind = Kind::Nonsense,
          .message = std::string(okStatus) + R"("result":{"heroId":1,"currencies":[)" +
                     R"({"currencyType":{"value":987654},"amount":5}]}})"},
         "Failed to load the game (1)"},
        // The largest message that is read, and one byte more, which is refused before the game keeps any of it.
        {"Blueprints_GetAllBlueprints", {.kind = Kind::Huge, .size = maxMessageSize}, "Failed to load the game (1)", 4},
        {"Blueprints_GetAllBlueprints",
         {.kind = Kind::Huge, .size = maxMessageSize + 1},
         "Failed to load the game (1)",
         1},
        {"Combat_FightEncounter", {Kind::Hold}, ""},
    };
    {
        Trip warmUp;
        Travel(warmUp);
    }
    // The first trip that fails warms up what failing needs, such as the start screen's retry: it is made once
    // before it is measured.
    for (std::size_t at = 0; at <= std::size(cases); ++at) {
        const bool measured = at > 0;
        const Hostility& hostility = cases[measured ? at - 1 : 0];
        SCOPED_TRACE(fmt::format("{} {}", hostility.method, static_cast<int>(hostility.fault.kind)));
        Trip trip;
        trip.ToleratePlainErrors();
        // A failed connection is logged with its exception, as every one is.
        trip.ExpectError("Failed to login");
        trip.ExpectError("No answer came");
        trip.faults.Add(hostility.method, hostility.fault);
        ResetPeakMemory();
        const std::size_t before = PeakMemory();
        try {
            Travel(trip, hostility.message, late);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        EXPECT_EQ(trip.faults.Hits(), 1) << "the hostile answer was never asked for";
        if (hostility.fault.kind == Kind::Huge)
            EXPECT_EQ(trip.Logged("longer than the limit") != 0, hostility.fault.size > maxMessageSize);
        const std::size_t grown = PeakMemory() - before;
        // Taking pictures draws every frame into buffers of the picture's size, which has nothing to do with what
        // the peer sends: the budget is held only where no picture is taken.
        if (measured && before != 0 && !Player::ShotsFolder())
            EXPECT_LE(grown, tripBudget + hostility.largestMessages * maxMessageSize);
        if (measured && std::getenv("TOLVARIS_LOG_MEMORY"))
            fmt::print(stderr, "{}: {:.1f} MiB more at the peak\n", hostility.method, grown / 1048576.0);
    }
}

} // namespace
} // namespace tolvaris
