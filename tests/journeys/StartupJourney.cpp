/*
 * Plays the way from the terms through sign-in, hero choice and session load into the world, and
 * the return after a lost connection. Most tests arm faults on chosen server calls, let the player
 * tap on, and then count the calls, accounts and heroes on the server to show that a retry repeats
 * no more than it must. A fault has to be armed before the step that makes its call, while a scene
 * can be replaced just after Launch, when there is an engine to hold it. Two tests play several
 * starts in a row, each in a journey of its own.
 */
#include "core/Files.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/app/OverlaySceneController.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/hub/shop/InventorySceneController.h"
#include "game/map/WorldMapSceneController.h"
#include "game/startup/heroes/CreateHeroScreenView.h"
#include "game/state/IAnnouncements.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupPresenter.h"
#include "game/world/camera/CameraRig.h"
#include "net/Deadline.h"
#include "tests/journeys/Journey.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <string_view>

namespace tolvaris {
namespace {

/// The hero shown on the stage stands wholly below the title that names his class, clear of its letters.
void ExpectFigureBelowTheTitle(Journey& journey) {
    SceneObject* const stage = journey.GetEngine().Scenes().FindObject("Stage");
    ASSERT_TRUE(stage);
    const Camera& camera = *stage->GetComponentsInChildren<Camera>().at(0);
    std::vector<Vec3> corners;
    // Just the figure that is active counts, as the stage may hold those of the other classes
    // hidden.
    for (const char* figure : {"WarriorFigure", "MageFigure", "HunterFigure"})
        if (const SceneObject* const shown = stage->FindDescendant(figure); shown && shown->IsActiveInHierarchy())
            for (const Ref<Renderer>& part : shown->GetComponentsInChildren<Renderer>())
                part->AppendSolidTriangles(corners);
    // This leaves the helper and not the calling test. Without it, an empty stage would keep the
    // lowest float as its top and pass the comparison below.
    ASSERT_FALSE(corners.empty()) << "a hero stands on the stage";
    // The search for a maximum starts from lowest(), since min() of a float is the smallest
    // positive number and would hide a top below zero.
    float top = std::numeric_limits<float>::lowest();
    for (const Vec3& corner : corners)
        top = std::max(top, camera.WorldToScreenPoint(corner).y);
    const Rect letters = LettersOnScreen(journey.WaitFor("Class").RequireComponent<Label>());
    // Screen heights grow upwards, so the highest corner of the figure has to lie under the lower
    // edge of the letters.
    EXPECT_LT(top, letters.min.y) << "the hero reaches into the title " << journey.TextOf("Class");
}

/// A journey of its own, for a test that plays several.
class Trip final : public Journey {
public:
    // The test framework leaves this body pure virtual, so it must be defined before a Trip can be
    // made. It stays empty because the test that owns the Trip drives it from outside.
    void TestBody() override {}
};

TEST_F(Journey, FirstLaunch) {
    Launch();
    WaitFor("Terms");
    Shot("terms");
    EXPECT_EQ(faults.Count("/Client/LoginWithCustomID"), 0);
    // The delay holds the answer back for a second, which leaves time to read the preferences
    // while the sign-in is still under way. An id saved that early survives a game that is closed
    // before the answer, so that the next start can use the same account.
    faults.Delay("/Client/LoginWithCustomID", 1);
    Tap("Agree");
    WaitForCall("/Client/LoginWithCustomID");
    EXPECT_TRUE(Preferences(dataFolder + "/preferences.txt").HasKey("PlayFabCustomId")) << "on disk before the answer";
    WaitFor("Progress");
    Shot("startup", 0.2);

    WaitForScene(SceneName::CreateHero);
    Tap("Back");
    WaitForScene(SceneName::SelectHero);
    Shot("select-hero-empty");
    Tap("NewHero");
    WaitForScene(SceneName::CreateHero);
    Shot("create-hero-warrior");
    ExpectFigureBelowTheTitle(*this);
    Tap("HunterButton");
    Shot("create-hero-hunter");
    ExpectFigureBelowTheTitle(*this);
    Tap("MageButton");
    Tap("NameField");
    Type("Io");
    Tap("Create");
    Wait(1);
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 0) << "two letters are too few";
    Tap("NameField");
    // Typing goes on after the letters already there: "Io" was too short to send, and "Iola" is
    // the name checked in the world.
    Type("la");
    Shot("create-hero-mage");
    ExpectFigureBelowTheTitle(*this);

    ExpectError("Failed to create hero: Refused on purpose.");
    faults.Refuse("Hero_CreateHero");
    Tap("Create");
    Shot("loading");
    WaitForLog("Failed to create hero");
    WaitForScene(SceneName::CreateHero);
    WaitForText("Refused on purpose.");
    Shot("create-hero-refused");

    Tap("Create");
    // Raises the click directly, so a second press reaches the game even if the button takes no
    // more taps. The count of 2 below is the refused call and the one accepted; a third would mean
    // that this press was sent too.
    WaitFor<CreateHeroScreenView>()->createHeroClicked.Raise();
    WaitForScene(SceneName::World);
    Shot("first-world", 1);
    ExpectBannerInItsPlace("first-world");
    // On a small screen the slime behind the sign and the Idle button leave its name no room over it: it gives way.
    ExpectNameByItsOwnObject("Signpost", "in the first world", false);
    heroId = State().CurrentHeroId();
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 2) << "a second press makes no second hero";
    EXPECT_EQ(State().currentHero->name, "Iola");
    EXPECT_EQ(State().currentHero->heroClass, HeroClass::Mage);
    EXPECT_EQ(Tracked("\"session_started\""), 1);
    EXPECT_GE(Tracked("create_hero_opened"), 1);
    EXPECT_EQ(GetEngine().Scenes().FindAll<GlobalGraphicsManager>().size(), 1u);
    // The account's id must not appear in the log.
    EXPECT_EQ(Logged(GetPreferences().GetString("PlayFabCustomId")), 0);

    Restart();
    EXPECT_EQ(State().CurrentHeroId(), heroId);
}

TEST_F(Journey, AHeroCreationWithoutAnAnswerLooksForTheHeroBeforeOfferingAnotherTry) {
    Launch();
    Tap("Agree");
    WaitForScene(SceneName::CreateHero);
    Tap("NameField");
    Type("Tamsin");
    ExpectError("Failed to create hero");

    // Lost on its way: nothing was made, and the player may try again.
    faults.Drop("Hero_CreateHero");
    // The wait allows for the whole answer deadline, because a dropped call brings no refusal that
    // could end it sooner.
    Tap("Create");
    WaitForText("The hero could not be created.", answerDeadlineSeconds + patience);
    EXPECT_FALSE(Sees("did not answer"));

    // Made, but answered too late: the game takes that hero rather than let a second tap make another.
    faults.Late("Hero_CreateHero", answerDeadlineSeconds + 10);
    Tap("Create");
    WaitForScene(SceneName::World, answerDeadlineSeconds + patience);
    // The late answer comes 10 seconds after the deadline, so 15 more seconds in the world are
    // enough for it to arrive. It must neither add a hero nor change the current one.
    Wait(15);
    // One call was dropped and one answered late. The move to the world came from finding the
    // hero, without a third call.
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 2);
    EXPECT_EQ(State().currentHero->name, "Tamsin");
    ASSERT_EQ(State().heroes.size(), 1u);
    EXPECT_EQ(State().heroes[0].id, State().CurrentHeroId());
}

TEST_F(Journey, AHeroCreationWithoutAnAnswerIsLookedForBeforeEachNewTryEvenIfTheFirstLookFails) {
    Launch();
    Tap("Agree");
    WaitForScene(SceneName::CreateHero);
    Tap("NameField");
    Type("Tamsin");
    ExpectError("Failed to create hero");

    // Made, answered too late, and the look for it fails as well.
    faults.Late("Hero_CreateHero", answerDeadlineSeconds + 10);
    // The list of heroes was already read once on the way to this screen, so the refusal meets the
    // look that follows the missing answer.
    faults.Refuse("Hero_GetHeroesByUser");
    Tap("Create");
    WaitForText("The hero could not be created.", answerDeadlineSeconds + patience);
    // Counted after the failed look, so that the comparison below proves a further look following
    // the second tap.
    const int looks = faults.Count("Hero_GetHeroesByUser");

    // The next tap looks again before it asks for a hero, and finds the one made.
    Tap("Create");
    WaitForScene(SceneName::World, answerDeadlineSeconds + patience);
    Wait(15);
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 1) << "a second hero was asked for";
    EXPECT_GT(faults.Count("Hero_GetHeroesByUser"), looks);
    const std::int64_t user = controls.Hero(State().CurrentHeroId()).userId;
    // The server's own records are counted by user, since the game's list could miss a second hero
    // that it was not told of.
    EXPECT_EQ(std::ranges::count(server.realm.Heroes() | std::views::values, user, &sandbox::HeroRecord::userId), 1);
    EXPECT_EQ(State().currentHero->name, "Tamsin");
    ASSERT_EQ(State().heroes.size(), 1u);
    EXPECT_EQ(State().heroes[0].id, State().CurrentHeroId());
}

TEST_F(Journey, AHeroCreationWithoutAnAnswerIsLookedForEvenAfterThePlayerWentBack) {
    Launch();
    Tap("Agree");
    WaitForScene(SceneName::CreateHero);
    Tap("NameField");
    Type("Tamsin");
    ExpectError("Failed to create hero");

    faults.Late("Hero_CreateHero", answerDeadlineSeconds + 10);
    faults.Refuse("Hero_GetHeroesByUser");
    Tap("Create");
    WaitForText("The hero could not be created.", answerDeadlineSeconds + patience);

    // The list still lacks the hero that was made; a new screen must remember it all the same.
    Tap("Back");
    WaitForScene(SceneName::SelectHero);
    Tap("NewHero");
    WaitForScene(SceneName::CreateHero);
    Tap("NameField");
    Type("Wren");
    // Although "Wren" is typed, the hero who enters the world is "Tamsin": the hero left
    // unanswered is looked for first and taken, so the new name is not sent.
    Tap("Create");
    WaitForScene(SceneName::World, answerDeadlineSeconds + patience);
    Wait(15);
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 1) << "a second hero was asked for";
    const std::int64_t user = controls.Hero(State().CurrentHeroId()).userId;
    EXPECT_EQ(std::ranges::count(server.realm.Heroes() | std::views::values, user, &sandbox::HeroRecord::userId), 1);
    EXPECT_EQ(State().currentHero->name, "Tamsin");
}

TEST_F(Journey, AFirstStartWhoseConnectionTheServerClosesForGoodAfterTheHeroChoiceConnectsAgain) {
    // The fixture plays no game of its own in this test; each Trip below launches one and has its
    // own server, faults and hero.
    StopListening();
    for (const char* method : {"Wallet_GetWallet", "Hero_CreateHero"}) {
        SCOPED_TRACE(method);
        Trip trip;
        trip.ToleratePlainErrors();
        trip.ExpectError("Failed to create hero");
        trip.ExpectError("Failed to load the game");
        trip.Launch();
        trip.Tap("Agree");
        trip.WaitForScene(SceneName::CreateHero);
        trip.Tap("NameField");
        trip.Type("Tamsin");
        // The server says goodbye without leave to come back, twice, and then behaves.
        trip.faults.Close(method, {.times = 2});
        trip.Tap("Create");
        // Looks every half second for up to 150 seconds. Create is tapped again just when its
        // screen is up, the button can be tapped and the failure is shown, as a player would do
        // it, so that no tap falls into an attempt still running.
        for (double waited = 0; trip.Navigation().CurrentScene() != SceneName::World && waited < 150; waited += 0.5) {
            if (trip.Navigation().CurrentScene() == SceneName::CreateHero && trip.CanTap("Create") &&
                trip.Sees("The hero could not be created."))
                trip.Tap("Create");
            trip.Wait(0.5);
        }
        // A failure is recorded and the loop goes on, so that the other method gets its turn. The
        // checks below need a hero in the world and are passed over.
        if (trip.Navigation().CurrentScene() != SceneName::World) {
            ADD_FAILURE() << "the connection was not made again";
            continue;
        }
        const std::int64_t user = trip.controls.Hero(trip.State().CurrentHeroId()).userId;
        EXPECT_EQ(
            std::ranges::count(trip.server.realm.Heroes() | std::views::values, user, &sandbox::HeroRecord::userId), 1);
        trip.Quit();
    }
}

TEST_F(Journey, AFirstStartWhoseAnswersAreLostOnceTheAccountAndTheHeroExistMakesEachOnce) {
    // Later counts are compared with this one, so accounts that the server already has do not
    // matter.
    const std::size_t accountsBefore = server.accounts.Count();
    const auto heroesOf = [&](std::int64_t user) {
        return std::ranges::count(server.realm.Heroes() | std::views::values, user, &sandbox::HeroRecord::userId);
    };
    ExpectError("Failed to sign in");
    ExpectError("Failed to create hero");
    // The account is made, and the answer lost on its way back.
    faults.CutAfter("/Client/LoginWithCustomID");
    Launch();
    Tap("Agree");
    WaitForText("Failed to sign in (1)");
    WaitForScene(SceneName::CreateHero, 30);
    // The retry has gone through by now, yet there is just one account more: both sign-ins led to
    // the same one.
    ASSERT_EQ(server.accounts.Count(), accountsBefore + 1);

    // So is the hero, and the connection breaks before its answer.
    Tap("NameField");
    Type("Tamsin");
    faults.CutAfter("Hero_CreateHero");
    Tap("Create");
    // A player who is told that it failed taps again, as often as it takes.
    for (double waited = 0; Navigation().CurrentScene() != SceneName::World && waited < 60; waited += 0.5) {
        if (CanTap("Create") && Sees("could not be created"))
            Tap("Create");
        Wait(0.5);
    }
    // The loop above also ends when its 60 seconds are used up, so it is this line that fails the
    // test if the world was not reached.
    WaitForScene(SceneName::World);
    EXPECT_EQ(faults.Count("/Client/LoginWithCustomID"), 2) << "signed in again";
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 1) << "the hero was looked for, not asked for again";
    EXPECT_EQ(server.accounts.Count(), accountsBefore + 1) << "one account";
    const std::int64_t hero = State().CurrentHeroId();
    EXPECT_EQ(heroesOf(controls.Hero(hero).userId), 1) << "one hero";
    EXPECT_EQ(State().heroes.size(), 1u);

    // A new start has to find the same account and hero from what was saved, without making
    // another.
    Restart();
    EXPECT_EQ(State().CurrentHeroId(), hero);
    EXPECT_EQ(server.accounts.Count(), accountsBefore + 1);
}

TEST_F(Journey, ReturningPlayer) {
    CreateReturningHero();
    // The hero made first is the one the game enters with. This second one serves the choice
    // further down, where the last hero used is no longer known.
    const std::int64_t secondHero = controls.CreateHero(userId, "Robin", HeroClass::Hunter);
    EnterWorld();
    EXPECT_EQ(State().CurrentHeroId(), heroId);
    EXPECT_EQ(Logged("Scheduled notification 10002: Project Tolvaris Your idle inventory is full!"), 1);

    Restart();
    // The count runs on over restarts: 1 here means that the second start fetched nothing, and the
    // 2 at the end is the one fetch made after the cache was torn.
    EXPECT_EQ(faults.Count("Blueprints_GetAllBlueprints"), 1) << "the second start reads the cache";

    Quit();
    const std::string cache = dataFolder + "/CachedBlueprints.json";
    // Keeping the first 1000 characters leaves JSON that breaks off in the middle. The game has
    // quit before this, so it cannot write over the torn file or the preferences changed next.
    WriteFileSafely(cache, ReadFile(cache).substr(0, 1000));
    // "gone" matches no hero, so the game cannot go straight to the world and offers the choice,
    // with Maren selected.
    EditPreferences([](Preferences& preferences) { preferences.SetString("LastUsedHero", "gone"); });
    Launch();
    WaitForScene(SceneName::SelectHero);
    EXPECT_EQ(TextOf("Selected"), "Maren (Warrior)");
    Tap("NewHero");
    WaitForScene(SceneName::CreateHero);
    Tap("RandomName");
    Tap("Back");
    WaitForScene(SceneName::SelectHero);
    TapText("Robin (Hunter)");
    Shot("select-hero");
    Tap("Start");
    WaitForScene(SceneName::World);
    EXPECT_EQ(State().CurrentHeroId(), secondHero);
    EXPECT_EQ(faults.Count("Blueprints_GetAllBlueprints"), 2) << "a torn cache is fetched again";
}

TEST_F(Journey, ServerTrouble) {
    CreateReturningHero();
    ExpectError("Failed to connect to server");
    ExpectError("Failed to login");
    ExpectError("Failed to get heroes");
    faults.Refuse("/api/game/user/login-user", {.times = 2});
    faults.Refuse("Server_GetServerInfo");
    faults.Refuse("Hero_GetHeroesByUser");
    // A reference to the server's own record: each change below is what the game gets the next
    // time it asks. The copy on the next line keeps the open state to go back to.
    ServerInfoDto& info = controls.ServerInfo();
    const ServerInfoDto open = info;
    info.minSupportedClientVersionV2 = "1.0.0";
    info.minSupportedClientVersionMinorV2 = "b";
    info.unsupportedVersionMessage = "Please update the game.";

    Launch();
    WaitForText("Failed to connect to server (2)");
    Shot("startup-retrying");
    // Once connected, the screen no longer says that it cannot connect: each box is all that it says.
    WaitForText("Server error");
    EXPECT_FALSE(Sees("Failed to connect")) << "beside the server's error";
    Tap("Confirm");
    WaitForText("Please update the game.");
    Shot("unsupported-version");
    EXPECT_FALSE(Sees("Failed to connect")) << "beside the version's refusal";
    // Assigns through the reference, which clears the version limits on the server as well. From
    // here on the server is closed by its block alone.
    info = open;
    info.blockAccess = true;
    info.message = "Closed for repairs.";
    Tap("Confirm");
    WaitForText("Closed for repairs.");
    info.blockAccess = false;
    // With the block lifted, a message no longer keeps the player out: confirming it lets the
    // start go on.
    info.message = "Welcome back!";
    Tap("Confirm");
    WaitForText("Welcome back!");
    Tap("Confirm");
    EnterWorld();
    // The login was refused twice, but the trouble is tracked once.
    EXPECT_EQ(Tracked("failed_to_connect"), 1);

    network.CutConnections();
    WaitFor("Disconnected");
    Shot("connection-lost");
    ExpectBannerOffQuestMarksAndTheHud();
    ExpectBannerInItsPlace("connection-lost");
    // The signpost's name, under a slime that stands behind the sign, reads as the slime's: it stands off him or gives
    // way, and having given way it does not come back under him while the connection stays lost.
    for (const double since = GetEngine().Clock().UnscaledTime();
         GetEngine().Clock().UnscaledTime() - since < 1 && !HasFailure(); Frame())
        ExpectNameByItsOwnObject(
            "Signpost",
            fmt::format("with the connection lost, {:.2f} s on", GetEngine().Clock().UnscaledTime() - since), false);
    // The chip keeps to a place of its own, off the tab bar and the HUD, and within the HUD's band along the top,
    // down to its lowest bar, where no name in the world shows to be taken for it.
    const Rect chip = RectOf(WaitFor("Disconnected")).ScreenRect();
    // Starts at the largest float, so the first bar of the HUD replaces it. The loop then keeps
    // the lowest lower edge among the "Hud/" parts, while the other parts are checked just for
    // overlap.
    float bandBottom = std::numeric_limits<float>::max();
    for (const char* other :
         {"BottomBar", "Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/Health", "Hud/Experience", "Hud/Area", "Hud/Bags",
          "QuestBar", "Globe_FTUE", "Idle_FTUE", "EmoteButton", "ChatButton"}) {
        const Rect shown = RectOf(WaitFor(other)).ScreenRect();
        EXPECT_FALSE(chip.Overlaps(shown)) << other;
        if (std::string_view(other).starts_with("Hud/"))
            bandBottom = std::min(bandBottom, shown.min.y);
    }
    // Allows one pixel for rounding. Heights grow upwards, so the chip's lower edge may not lie
    // below the band.
    EXPECT_GE(chip.min.y, bandBottom - 1) << "the chip stands among the names in the world";
    EXPECT_FALSE(chip.Overlaps(WaitFor<Joystick>()->RingScreenRect()));
    // The server closes while the game is cut off. The message still set from before is shown
    // first, and once it is confirmed the blocker takes the place of the chip.
    info.blockAccess = true;
    WaitForText("Welcome back!");
    Shot("server-message");
    Tap("Confirm");
    WaitFor("DisconnectedBlocker");
    Shot("server-blocked");
    // What of the HUD its card would cut under the dim gives way whole.
    ExpectNoHudTextCutBy({{"the card", RectOf(WaitFor("DisconnectedBlocker/Card")).ScreenRect()}});
    // Its words stand clear of the hero, who is to be seen under the dim.
    const Rect card = RectOf(WaitFor("DisconnectedBlocker/Card")).ScreenRect();
    const Camera& camera = GetEngine().Scenes().Find<CameraRig>()->TargetCamera();
    // Tests the hero at his feet and at one and two units above them, each projected to the
    // screen, so the card may cover none of the three points.
    for (const float height : {0.0f, 1.0f, 2.0f})
        EXPECT_FALSE(card.Contains(Vec2(camera.WorldToScreenPoint(HeroPosition() + Axis::up * height)))) << height;
    EXPECT_FALSE(Visible("Disconnected"));
    info.blockAccess = false;
    WaitUntilGone("DisconnectedBlocker");
    // The second fetch shows that the game reads its data again after coming back, beyond the one
    // at the start.
    WaitForCall("Blueprints_GetAllBlueprints", 2);
    Wait(1);
    EXPECT_FALSE(Visible("Confirmation")) << "a message that was confirmed while the server was open is shown once";

    EditGameData(
        [](BlueprintCollection& gameData) { gameData.Add(ConfigBlueprint{{Id<ConfigBlueprint>(9000)}, "news"}); });
    // The added entry has to reach the running game, with no restart in between.
    Await("the new game data",
          [&] { return State().blueprintProvider->GetConfig("news")->id == Id<ConfigBlueprint>(9000); });
}

TEST_F(Journey, EachTermsLinkOpensItsOwnPage) {
    Launch();
    Label& text = *WaitFor("TermsText").As<Label>();
    Wait(1);
    std::vector<std::string> opened;
    const Subscription watching =
        GetEngine().GetPlatform().urlOpened.Subscribe([&](const std::string& url) { opened.push_back(url); });
    const Rect box = RectOf(text).ScreenRect();
    for (const std::string_view link : {"terms", "privacy"}) {
        // Looks over the text in steps of 4 pixels. The point 4 pixels to the left and below must
        // belong to the same link, which keeps the tap off the link's very edge.
        std::optional<Vec2> inside;
        for (Vec2 pixel = box.min; !inside && pixel.y < box.max.y; pixel.y += 4)
            for (pixel.x = box.min.x; !inside && pixel.x < box.max.x; pixel.x += 4)
                if (text.LinkAt(pixel) == link && text.LinkAt(pixel - 4.0f) == link)
                    inside = pixel;
        ASSERT_TRUE(inside) << link;
        TapAt(*inside);
    }
    // Comparing the whole list proves the order as well, and that each tap opened one page and no
    // more.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://tolvaris.example/terms", "https://tolvaris.example/privacy"}));
}

TEST_F(Journey, ASessionTokenThatTheServerForgotIsExchangedForANewOne) {
    EnterWorld();
    // The sessions are forgotten before the connection is cut, so the game comes back with a token
    // that is no longer known and has to log in a second time.
    server.accounts.ForgetSessions(userId);
    network.CutConnections();
    WaitFor("Disconnected");
    WaitUntilGone("Disconnected");
    EXPECT_EQ(faults.Count("/api/game/user/login-user"), 2);
    EXPECT_EQ(faults.Count("/Client/LoginWithCustomID"), 1) << "the account service's ticket still holds";
}

TEST_F(Journey, ATicketThatTheServerRefusesIsRenewedBySigningInToTheSameAccount) {
    constexpr const char* login = "/api/game/user/login-user";
    // Arms one refusal with 401, the HTTP status for a request without valid credentials. It is
    // called once for the start and once more for the reconnection.
    const auto refuseTicket = [&] { faults.Add(login, {.kind = sandbox::Fault::Kind::Refuse, .code = 401}); };
    CreateReturningHero();
    refuseTicket();
    EnterWorld();
    // Then as the connection comes back with a session token that the server has forgotten.
    server.accounts.ForgetSessions(userId);
    refuseTicket();
    network.CutConnections();
    WaitFor("Disconnected");
    WaitUntilGone("Disconnected", 60);

    const auto signIns = faults.Received("/Client/LoginWithCustomID");
    const auto logins = faults.Received(login);
    // The logins run in pairs: 0 refused and 1 accepted at the start, 2 refused and 3 accepted on
    // the way back. Each refusal costs one more sign-in, so 1 + 2 = 3.
    ASSERT_EQ(signIns.size(), 3u) << "one sign-in, and one for each refused ticket";
    for (const auto& signIn : signIns)
        EXPECT_EQ(signIn.arguments, signIns[0].arguments) << "one id, and so one account";
    ASSERT_EQ(logins.size(), 4u);
    EXPECT_NE(logins[1].arguments, logins[0].arguments) << "a new ticket";
    EXPECT_NE(logins[3].arguments, logins[2].arguments) << "a new ticket";
    EXPECT_EQ(State().CurrentHeroId(), heroId);
}

TEST_F(Journey, ATicketRenewedInAFailedConnectionAttemptServesTheNext) {
    constexpr const char* login = "/api/game/user/login-user";
    CreateReturningHero();
    ExpectError("refused the negotiation");
    faults.Add(login, {.kind = sandbox::Fault::Kind::Refuse, .code = 401});
    faults.Refuse("/gameHub/negotiate");
    EnterWorld();

    const auto logins = faults.Received(login);
    ASSERT_EQ(logins.size(), 3u);
    // Login 0 was refused and login 1 went through with the renewed ticket, but the negotiation
    // after it failed. The next attempt must use that ticket again, and not the refused one or a
    // third.
    EXPECT_EQ(logins[2].arguments, logins[1].arguments) << "the renewed ticket";
    EXPECT_EQ(faults.Count("/Client/LoginWithCustomID"), 2) << "one sign-in, and one for the refused ticket";
}

TEST_F(Journey, AFailedSignInSaysSoAndTriesTheSameIdAgain) {
    ExpectError("Failed to login: ");
    faults.Refuse("/Client/LoginWithCustomID");
    // The second try gets an answer that is valid JSON but has nothing in its data, which must
    // count as a failure just like the refusal before it.
    faults.Add("/Client/LoginWithCustomID", {.kind = sandbox::Fault::Kind::Nonsense, .message = R"({"data":{}})"},
               {.nth = 2});
    Launch();
    Tap("Agree");
    WaitForText("Failed to sign in (1)");
    WaitForText("Failed to sign in (2)");
    Shot("sign-in-retrying");
    WaitForScene(SceneName::CreateHero);

    const auto logins = faults.Received("/Client/LoginWithCustomID");
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[0].arguments, logins[2].arguments) << "one id, and so one account";
    EXPECT_EQ(Logged(GetPreferences().GetString("PlayFabCustomId")), 0);
}

TEST_F(Journey, ASessionThatFailsToLoadAtTheStartGoesOnWhereItStopped) {
    CreateReturningHero();
    ExpectError("Failed to load the game");
    ExpectError("has no ShopSceneController");
    faults.Refuse("Wallet_GetWallet");
    faults.Refuse("Quest_GetQuestState");
    faults.Refuse("Logs_GetDefeatedEncounterLogs");
    Launch();
    // The last of the menu scenes, which fails while the others load.
    Resources& resources = GetEngine().GetResources();
    // The true scene is kept, so that it can be put back once the load has failed often enough.
    const std::string shop = resources.Read("scenes/Shop.xml");
    resources.Add("scenes/Shop.xml", "<Scene/>");
    WaitForText("Failed to load the game (1)");
    WaitForText("Failed to load the game (2)");
    Shot("load-retrying");
    // The title has its own version line, and the game's currency bar waits for the game.
    EXPECT_EQ(Visible("Overlay/TopCurrency/Energy"), nullptr);
    EXPECT_EQ(Visible("Overlay/Watermark"), nullptr);
    WaitForText("Failed to load the game (4)");
    // The refused calls are answered again on a later try, but the broken scene would go on
    // failing the load until it is mended here.
    resources.Add("scenes/Shop.xml", shop);
    WaitForScene(SceneName::World);
    EXPECT_NE(Visible("Overlay/TopCurrency/Energy"), nullptr);
    EXPECT_NE(Visible("Overlay/Watermark"), nullptr);
    // A method that was refused is counted twice, for the refusal and the repeat. One that
    // succeeded stays at 1, however many tries followed.
    for (const auto& [method, count] : std::initializer_list<std::pair<const char*, int>>{
             {"Blueprints_GetAllBlueprints", 1},
             {"Progression_GetProgression", 1},
             {"Quest_GetQuestState", 2},
             {"Skills_GetActiveSkills", 1},
             {"Logs_GetDefeatedEncounterLogs", 2},
         })
        EXPECT_EQ(faults.Count(method), count) << method << ": what was loaded is not loaded again";
    // Scenes may be loaded but hidden, so inactive objects are searched too. A second controller
    // would mean that a retry had loaded its scene again.
    EXPECT_EQ(GetEngine().Scenes().FindAll<InventorySceneController>(Inactive::Include).size(), 1u);
    EXPECT_EQ(GetEngine().Scenes().FindAll<WorldMapSceneController>(Inactive::Include).size(), 1u);
}

TEST_F(Journey, AStartWhoseConnectionTheServerClosesForGoodConnectsAgainAndReachesTheWorld) {
    // Pairs the call at which the server closes the connection with the words the player should
    // then see.
    struct Case {
        const char* method;
        const char* shown;
    };
    StopListening();
    for (const Case& step :
         {Case{"Server_GetServerInfo", "Server error"}, Case{"Hero_GetHeroesByUser", "Failed to get heroes (1)"},
          Case{"Wallet_GetWallet", "Failed to load the game (1)"}}) {
        SCOPED_TRACE(step.method);
        Trip trip;
        trip.ToleratePlainErrors();
        trip.ExpectError("Failed to get heroes");
        trip.ExpectError("Failed to load the game");
        trip.CreateReturningHero();
        // The server says goodbye without leave to come back, twice, and then behaves.
        trip.faults.Close(step.method, {.times = 2});
        trip.Launch();
        // Remembers that the words were seen at some point, since they may be gone again before
        // the world is reached.
        bool wasShown = false;
        for (double waited = 0; trip.Navigation().CurrentScene() != SceneName::World && waited < 120; waited += 0.5) {
            wasShown = wasShown || trip.Sees(step.shown);
            // A box waits for the player, so it is confirmed whenever it can be; the loop does
            // nothing else to help the game along.
            if (trip.CanTap("Confirm"))
                trip.Tap("Confirm");
            trip.Wait(0.5);
        }
        EXPECT_TRUE(wasShown) << step.shown;
        if (trip.Navigation().CurrentScene() != SceneName::World) {
            ADD_FAILURE() << "the start did not connect again";
            continue;
        }
        // Two calls were met by a close and the third was answered.
        EXPECT_EQ(trip.faults.Count(step.method), 3);
        EXPECT_EQ(trip.State().CurrentHeroId(), trip.heroId);
        trip.Quit();
    }
}

TEST_F(Journey, AHeroOfAClassThatTheGameDataLacksIsToldTheGameDidNotLoadAndIsLetInOnceTheDataKnowsIt) {
    CreateReturningHero(HeroClass::Hunter);
    EditGameData([](BlueprintCollection& data) {
        std::erase_if(data.baseStats, [](const auto& stats) { return stats->heroClass == HeroClass::Hunter; });
    });
    ExpectError("no first level for heroes of class 2");
    Launch();
    // The second try would read the device's copy, which lacks the class too. The player is told that the game did
    // not load, and how often; what the data lacks is for the log.
    WaitForText("Failed to load the game (2)");
    Shot("load-unknown-class");
    EXPECT_FALSE(Sees("class 2"));
    EXPECT_GT(Logged("Failed to load the game: The game data has no first level for heroes of class 2."), 0);
    // The edit changes nothing itself, but the Hunter's stats are back with it: the removal above
    // does not carry over, and the next try can load the hero.
    EditGameData([](BlueprintCollection&) {});
    WaitForScene(SceneName::World, 60);
    EXPECT_EQ(State().currentHero->heroClass, HeroClass::Hunter);
}

TEST_F(Journey, BannersTakeTurnsAndAFailedPopupLeavesNothing) {
    EnterWorld();
    Wait(8);
    const auto overlay = WaitFor<OverlaySceneController>();
    IAnnouncements& banners = overlay->Announcements();
    banners.AddAnnouncement({"First"});
    Wait(0.5);
    banners.SetReady(true);
    // Stands between two ordinary banners to show that a quick warning is passed over while
    // another banner is up, rather than kept for later.
    banners.AddAnnouncement({"Dropped", "", AnnouncementMessageType::QuickWarning});
    banners.AddAnnouncement({"Second"});
    Wait(1);
    EXPECT_EQ(TextOf("Announcements"), "First");
    Wait(3);
    // "First" still showed one second after "Second" was added, and has made way by the fourth.
    EXPECT_EQ(TextOf("Announcements"), "Second") << "the first made way, and one alone is held";
    Wait(2);
    EXPECT_FALSE(Sees("Dropped"));

    const SceneObject& popups = overlay->GetPopupStack().Object();
    // The count before the popup fails is the measure: a dim or a half-made popup left behind
    // would raise it.
    const std::size_t dims = popups.Children().size();
    const auto withoutTexts = std::make_shared<QuestObjectiveBlueprint>();
    EXPECT_TRUE(
        ShowQuestInteractionPopup(Popups(), std::make_shared<QuestBlueprint>(), withoutTexts, *State().questManager)
            .IsFaulted());
    Frame();
    EXPECT_EQ(popups.Children().size(), dims);
    EXPECT_EQ(Popups().Count(), 0);
}

TEST_F(Journey, AStartThatFailsUnderTheCoverLiftsIt) {
    Launch();
    // Replaced before Agree is tapped, so the scene that follows the sign-in is the one without
    // its controller.
    GetEngine().GetResources().Add("scenes/CreateHero.xml", "<Scene/>");
    ExpectError("has no CreateHeroSceneController");
    Tap("Agree");
    WaitForLog("has no CreateHeroSceneController");
    WaitForScene(SceneName::Startup);
}

TEST_F(Journey, SessionThatFailsToLoad) {
    Launch();
    Tap("Agree");
    Tap("RandomName");
    ExpectError("Wallet_GetWallet");
    // The hero is made before the wallet is asked for, so this fails the session load and not the
    // creation.
    faults.Refuse("Wallet_GetWallet");
    Tap("Create");
    WaitFor("LoadFailure");
    WaitForScene(SceneName::CreateHero);
    // The new hero is already saved as the last one used, although the world was not reached, so a
    // later start can find it.
    EXPECT_EQ(GetPreferences().GetString("LastUsedHero"), std::to_string(State().CurrentHeroId()));
    Shot("load-failure");
    // The notice stands apart above the dimmed choices, rather than sitting on them as if it were their heading.
    {
        const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
        const Rect card = RectOf(WaitFor("LoadFailure/Card")).ScreenRect();
        const Rect choices = RectOf(WaitFor("Choices")).ScreenRect();
        // The gap of 24 units is scaled to the screen, as the canvas is. Heights grow upwards, so
        // the card's lower edge is compared with the top of the choices.
        EXPECT_GE(card.min.y, choices.max.y + 24 * unit) << "the notice sits on the panel of choices";
    }
    // No further tap is made: the load is tried again by itself and succeeds.
    WaitForScene(SceneName::World);
    EXPECT_FALSE(Visible("LoadFailure"));
    EXPECT_EQ(faults.Count("Hero_CreateHero"), 1) << "one hero, however often the load is tried";
}

} // namespace
} // namespace tolvaris
