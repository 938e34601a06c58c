#include "domain/Blueprints.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/PopupManager.h"
#include "game/art/icons/ModelIcon.h"
#include "game/state/hero/ProgressionState.h"
#include "game/state/hero/WalletState.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/loot/LootDrop.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::HasSubstr;

constexpr const char* claimCall = "Idle_ConsumeIdle";
constexpr const char* quickCall = "Idle_QuickIdle";
constexpr Id<AreaBlueprint> hearthwick{18}, meadow{19};
constexpr Id<WorldObjectInstanceBlueprint> shoreChest{147};
/// Out of the slimes' reach.
constexpr Vector3f quietCorner{-15, 0, -15};

int ClientAmount(Journey& journey, Id<CurrencyBlueprint> currency) {
    return journey.State().walletState->GetCurrentAmount(currency);
}

bool HasServersExperience(Journey& journey) {
    const auto& client = journey.State().progressionState->Get(ProgressionType::Hero);
    const Progression& server = journey.ServerHero().Track(ProgressionType::Hero);
    return client.level.Value() == server.level && client.value.Value() == server.value;
}

void FightEveryTwoMinutes(BlueprintCollection& gameData) {
    for (auto& config : gameData.configs) {
        if (config->key == "idle.time_per_fight") {
            auto fast = std::make_shared<ConfigBlueprint>(*config);
            fast->values = {120};
            config = fast;
        }
    }
}

/// The rewards are held back until the report closes.
void CollectReport(Journey& journey, const std::function<void()>& close) {
    journey.WaitFor("IdleReport");
    journey.Wait(1);
    EXPECT_FALSE(HasServersExperience(journey));
    close();
    journey.WaitFor<LootDrop>();
    EXPECT_TRUE(HasServersExperience(journey));
    journey.WaitUntilGone("IdleReport");
    journey.DismissLevelUps();
}

TEST_F(Journey, Idle) {
    CreateReturningHero();
    EditGameData(FightEveryTwoMinutes);
    controls.Place(heroId, meadow, quietCorner);
    controls.SetCurrency(heroId, CurrencyBlueprint::Gems, 44);

    StayAway(6005);
    EnterWorld();
    WaitForText("Idle Time: 1h 40m");
    EXPECT_THAT(TextOf("IdleReport"), HasSubstr("Clover Meadow"));
    EXPECT_THAT(TextOf("IdleReport"), HasSubstr(" Slimes"));
    Shot("idle-report", 2);
    CollectReport(*this, [&] { Tap("IdleReport/Ok"); });

    WaitForText("Idle for 00:02:0", 130);
    Shot("idle-overlay", 1.5);
    const Vec3 resting = HeroPosition();
    faults.Refuse(claimCall, {.times = 3});
    PressAt(ScreenPoint({0.5f, 0.31f}));
    MoveFinger(ScreenPoint({0.5f, 0.42f}));
    WaitForCall(claimCall, 1 + 3);
    Lift();
    EXPECT_EQ(HeroPosition(), resting);
    Shot("idle-retrying", 0);
    // The sign that the claim is tried again stands in the overlay right under its call to tap, not on the ground
    // among what the world shows.
    {
        const Rect spinner = RectOf(WaitFor("IdleOverlay/Spinner")).ScreenRect();
        Label& call = *WaitFor("IdleOverlay/Caption").GetComponentsInChildren<Label>().back();
        ASSERT_EQ(call.ShownText(), "Tap to collect your rewards");
        const Rect letters = LettersOnScreen(call);
        EXPECT_LT(spinner.max.y, letters.min.y) << "the spinner stands over the call to tap";
        EXPECT_LT(letters.min.y - spinner.max.y, spinner.Height()) << "the spinner stands far below the call to tap";
        EXPECT_NEAR(spinner.Center().x, letters.Center().x, 2) << "the spinner stands aside";
    }

    CollectReport(*this, [&] { Ignore(Popups().Clear()); });
    EXPECT_EQ(faults.Count(claimCall), 1 + 3 + 1);
    WaitUntilGone("IdleOverlay");
    Await("both outcomes to be tracked", [&] { return Tracked("\"Startup\"") == 1 && Tracked("\"Active\"") == 1; });

    // Quick Idle buys two hours at once, for free or for gems.
    const auto open = [&] {
        WaitUntilGone("IdleInfo");
        Tap("Idle_FTUE");
        WaitForText("2h Quick Farm");
    };

    open();
    EXPECT_THAT(TextOf("IdleInfo"), HasSubstr("Location: Clover Meadow | Fight Interval: 2m | Slimes | 2h"));
    Shot("quick-idle");
    Tap("QuickFree_FTUE");
    CollectReport(*this, [&] { Tap("IdleReport/Ok"); });

    open();
    WaitForText("Free in ");
    Shot("quick-idle-cooldown");
    // The rewards of the last Quick Idle are not cut by the popup, and the warning of the full bag that makes way for
    // the popup does not land on the joystick.
    ExpectToastsNotCutBy(PopupFaces());
    ASSERT_TRUE(Sees("Inventory Full!"));
    ExpectBannerOffToastsAndJoystick();
    // Behind the popup, no plate is left hanging over the screen's edge, half faded.
    const Rect screen{Vec2(0), GetEngine().GetPlatform().ScreenSize()};
    for (const auto& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
        if (const std::optional<Rect> shown = plate->ShownRect();
            shown && plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0)
            EXPECT_TRUE(screen.Contains(shown->min) && screen.Contains(shown->max)) << plate->Object().Name();
    faults.Refuse(quickCall);
    Tap("QuickGems");
    WaitForText("Failed to quick idle");
    EXPECT_EQ(ClientAmount(*this, CurrencyBlueprint::Gems), 44);

    open();
    faults.Delay(quickCall, 1);
    Tap("QuickGems");
    TapAt(Finger());
    CollectReport(*this, [&] { TapAt(ScreenPoint({0.02f, 0.5f})); });
    EXPECT_EQ(faults.Count(quickCall), 3) << "a double tap pays once";
    EXPECT_EQ(ClientAmount(*this, CurrencyBlueprint::Gems), controls.Amount(heroId, CurrencyBlueprint::Gems));
}

TEST_F(Journey, IdlePopupsWithNothingToTell) {
    CreateReturningHero();
    EditGameData(FightEveryTwoMinutes);
    // The village square, where nothing is fought idly.
    controls.Place(heroId, hearthwick, {0, 0, -35});
    StayAway(3600);
    EnterWorld();
    Tap("Idle_FTUE");
    WaitForText("2h Quick Farm");
    EXPECT_THAT(TextOf("IdleInfo"), HasSubstr("Location: Hearthwick | "));
    EXPECT_FALSE(Sees("Slimes"));
    EXPECT_FALSE(Visible("IdleReport")) << "an hour away with nothing fought tells nothing at the start";
    Tap("IdleInfo/Close");
    WaitUntilGone("IdleInfo");

    // Standing still, the hero idles all the same, and the report of nothing comes alone.
    WaitForText("Idle for 00:02:0", 130);
    TapAt(ScreenPoint({0.5f, 0.31f}));
    WaitForText("Idle Time: 0h 2m");
    Shot("idle-report-empty");
    // It says that nothing came of it, and what the bar is measured against; what it covers of the idling's words
    // gives way whole.
    EXPECT_TRUE(Sees("Nothing found this time"));
    EXPECT_TRUE(Sees("Idle time counts up to 8h"));
    ExpectNoHudTextCutBy({{"the report", RectOf(WaitFor("IdleReport")).ScreenRect()}});
    EXPECT_EQ(Popups().Count(), 1);
    EXPECT_THAT(TextOf("IdleReport"), HasSubstr("Hearthwick"));
    EXPECT_FALSE(Visible("IdleInfo"));
    Tap("IdleReport/Ok");
    WaitUntilGone("IdleReport");
}

TEST_F(Journey, FullInventoryAsksFirst) {
    CreateReturningHero();
    for (int i = 0; i < 25; ++i)
        controls.GiveItem(heroId, 152);
    controls.PlaceAt(heroId, shoreChest, {-2, 0, 0});
    EnterWorld();

    // The button shows a chest for opening one, not the hands that pull up herbs.
    Await("the chest", [&] { return CanTap("Interact") && TextOf("Interact") == "Treasure Chest"; });
    const Sprite& shown = WaitFor("Interact").FindDescendant("Kind")->GetComponent<Image>()->GetSprite();
    EXPECT_NE(shown, LoadNamedIcon(GetEngine().Scenes(), "ItemIcons/Gathering"));
    EXPECT_EQ(shown, LoadNamedIcon(GetEngine().Scenes(), "Icons/Chest"));
    Tap("Interact");
    WaitForText("You might end up losing items. Continue?");
    Tap("Confirmation/Cancel");
    Tap("Idle_FTUE");
    WaitForText("Boars (Too High Level)");
    Shot("quick-idle-too-high");
    Tap("QuickFree_FTUE");
    Tap("Confirmation/Cancel");
    WaitUntilGone("Confirmation");
    EXPECT_EQ(faults.Count(quickCall) + faults.Count("Gather_ConsumeGather"), 0);

    Tap("QuickFree_FTUE");
    Tap("Confirmation/Confirm");
    WaitForCall(quickCall);
    WaitUntilGone("IdleInfo");
    EXPECT_EQ(Popups().Count(), 0);
}

} // namespace
} // namespace tolvaris
