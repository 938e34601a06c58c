/*
 * Plays the hub as a user would: taps widgets by path, then checks texts, sprites, screen
 * rectangles and the calls that went out. The Journey tests share one pattern. They first shape
 * the hero, the preferences or the game data, then mostly call OpenHub, and only then act, because
 * the session starts from what was prepared. Calls are delayed or refused through `faults` just
 * before the tap that triggers them, so that a late or failed answer meets the screen at a chosen
 * moment. Two plain tests check score and result texts without a session.
 */
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/app/PopupManager.h"
#include "game/fight/ICombatManager.h"
#include "game/hub/HubSceneController.h"
#include "game/hub/HubScreenPresenter.h"
#include "game/hub/leaderboards/ArenaScreenPresenter.h"
#include "game/hub/leaderboards/LeaderboardListView.h"
#include "game/hub/settings/SettingsPopupPresenter.h"
#include "game/state/badges/IPipManager.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"
#include "json/Json.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr double bannerSeconds = 4;

/// A long list's scroll bar is drawn beside its rows, not on their edges.
void ExpectScrollbarOffTheRows(SceneObject& entries) {
    // A list that reports no scroll bar passes at once, so a caller learns from this helper only
    // that a bar, if there is one, is clear of the rows.
    const std::optional<Rect> bar = entries.RequireComponent<ScrollView>().ScrollbarRect();
    if (!bar)
        return;
    RectTransform& rect = RectOf(entries);
    // The bar comes in the list's own layout units, the rows in screen pixels, so the bar is
    // scaled per axis before they are compared. A list laid out 200 wide and drawn 100 pixels wide
    // has a unit of 0.5, and a bar starting 190 units in is drawn 95 pixels from the left edge.
    const Rect view = rect.ScreenRect(), laidOut = rect.LastRect();
    const Vec2 unit = view.Size() / laidOut.Size();
    const Rect drawn{view.min + (bar->min - laidOut.min) * unit, view.min + (bar->max - laidOut.min) * unit};
    // The names of all covered rows are gathered first, so one failure lists every row the bar
    // touches. Inactive rows are passed over because they are not drawn.
    std::string under;
    for (const Ref<SceneObject>& row : entries.Children())
        if (row->IsActiveInHierarchy() && drawn.Overlaps(RectOf(*row).ScreenRect()))
            under += " " + row->FindDescendant("Name")->RequireComponent<Label>().Text();
    EXPECT_EQ(under, "") << "the scroll bar of " << entries.Path() << " lies on the rows of";
}

/// Each piece of the market behind the menu is seen from its foot up: one that stood behind a hero would show only
/// what rises over his head, such as a well's roof, which reads as a board with nothing on it.
void ExpectNoSceneryBehindTheHeroes(Journey& journey) {
    SceneObject* const square = journey.GetEngine().Scenes().FindObject("Square");
    // The ASSERT lines end only this helper, not the test that called it; the test goes on, marked
    // as failed.
    ASSERT_TRUE(square);
    const std::vector<Ref<Camera>> cameras = square->GetComponentsInChildren<Camera>();
    // All projections below go through this camera, so a second one under the square would leave
    // it open which view is being judged.
    ASSERT_EQ(cameras.size(), 1u);
    const Camera& camera = *cameras.front();
    const auto isHero = [](const SceneObject& piece) {
        return piece.Name() == "Warrior" || piece.Name() == "Mage" || piece.Name() == "Hunter";
    };
    // A hero's figure: a metre wide and two high, where he stands.
    std::vector<Rect> heroes;
    for (const Ref<SceneObject>& piece : square->Children())
        if (isHero(*piece)) {
            const Vec3 feet = piece->Position();
            // The offsets run along the camera's right, not the world's, so the figure keeps its
            // full metre of width from any viewing angle. The two projected corners are then
            // sorted by glm::min and glm::max, which keeps the rectangle valid whichever way the
            // projection orders them.
            const Vec2 low(camera.WorldToScreenPoint(feet - camera.Object().Right() * 0.5f));
            const Vec2 high(camera.WorldToScreenPoint(feet + camera.Object().Right() * 0.5f + Axis::up * 2.0f));
            heroes.push_back({glm::min(low, high), glm::max(low, high)});
        }
    // Heroes are recognised by name alone. If one were renamed he would count as scenery and leave
    // his neighbours unchecked, and this line stops that.
    ASSERT_EQ(heroes.size(), 3u);
    int pieces = 0;
    for (const Ref<SceneObject>& piece : square->Children()) {
        // Heroes are left out here because each would otherwise be tested against his own figure.
        // Children without a Model of their own are not counted as scenery.
        if (!piece->GetComponent<Model>() || isHero(*piece))
            continue;
        ++pieces;
        const Vec2 foot(camera.WorldToScreenPoint(piece->Position()));
        for (const Rect& hero : heroes)
            EXPECT_FALSE(hero.Contains(foot)) << piece->Name() << " stands behind a hero";
    }
    // Without a minimum, a square whose pieces were not found would pass, as the loop would have
    // nothing to test.
    EXPECT_GT(pieces, 3) << "the square's scenery is found";
}

// Ends with the hub scene reached. Preferences, game data and scripted heroes have to be set up
// before the call, since it enters the world itself.
void OpenHub(Journey& journey) {
    journey.EnterWorld();
    journey.Wait(bannerSeconds);
    journey.Tap("HubButton");
    journey.WaitForScene(SceneName::Hub);
}

TEST(LeaderboardItem, WritesTheScore) {
    const BlueprintProvider blueprints(StarterWorld());
    const auto score = [&](Id<LeaderboardBlueprint> board, std::int64_t value) {
        return LeaderboardItem::GetScoreText({.value = value}, *blueprints.Get(board), blueprints);
    };
    // A hero-level score packs two numbers: the level times 10,000,000 plus the experience within
    // it. So 90,000,000 + needed - 1 is level 9, one point short of the next, and has to read 99%,
    // not 100%. The needed amount is looked up so that the case holds when the progression data
    // changes.
    const int needed = blueprints.GetProgression(ProgressionType::Hero, 9)->amountNeeded;
    EXPECT_EQ(score(LeaderboardBlueprint::ItemLevel, 1234), "1234");
    EXPECT_EQ(score(LeaderboardBlueprint::HeroLevel, 90'000'000 + needed - 1),
              "Level 9 <size=80%><color=#ccc>99%</color></size>");
    // The remainder of 5 is present here too, yet level 20 is expected without any percentage,
    // unlike level 9 above.
    EXPECT_EQ(score(LeaderboardBlueprint::HeroLevel, 200'000'005), "Level 20");
    // A score below 10,000,000 has no whole level in it, and its tiny progress still has to be
    // written as 0%.
    EXPECT_THAT(score(LeaderboardBlueprint::HeroLevel, 5), HasSubstr(">0%"));
}

TEST_F(Journey, HubAndSettings) {
    constexpr Id<WorldObjectInstanceBlueprint> pim{103};
    CreateReturningHero();
    controls.PlaceAt(heroId, pim, {0, 0, -6});
    // Written before the world is entered, so that the two checks after OpenHub prove the stored
    // values are applied at the start, without the settings ever being opened.
    EditPreferences([](Preferences& preferences) {
        preferences.SetInt("Settings_FPS", 30);
        preferences.SetInt("Settings_Resolution", 3);
    });
    OpenHub(*this);
    Platform& platform = GetEngine().GetPlatform();
    EXPECT_EQ(platform.TargetFrameRate(), 30);
    EXPECT_EQ(platform.ResolutionDivisor(), 3);

    Tap("SettingsButton");
    // Each tap moves one step on, so the order of this list is part of the check: from the stored
    // 30 the button goes to 20, then 120, then 60. Another stored value would need another list.
    for (const int fps : {20, 120, 60}) {
        Tap("Settings/Fps");
        EXPECT_EQ(TextOf("Settings/Fps"), fmt::format("FPS: {}", fps));
        EXPECT_EQ(platform.TargetFrameRate(), fps);
    }
    Tap("Settings/Resolution");
    EXPECT_EQ(TextOf("Settings/Resolution"), "Resolution: High");
    EXPECT_EQ(platform.ResolutionDivisor(), 1);
    Tap("Settings/FullIdle");
    EXPECT_THAT(TextOf("Settings/Info"), StartsWith(fmt::format("User: {} / ", userId)));
    Shot("settings");
    EXPECT_THAT(EmojiOnScreen(*this), IsEmpty()) << "the settings' pictures are drawn from models";
    Tap("Settings/Close");
    WaitUntilGone("Settings");
    Shot("hub");
    ExpectNoSceneryBehindTheHeroes(*this);

    std::vector<std::string> links;
    // The handler writes into `links` by reference. The vector is declared first and so is
    // destroyed after the subscription.
    const Subscription watching = platform.urlOpened.Subscribe([&](const std::string& url) { links.push_back(url); });
    const int gems = controls.Amount(heroId, CurrencyBlueprint::Gems);
    // Four seconds keep the first acceptance unanswered while the button is pressed again, as each
    // round waits only 0.6 seconds. The second press therefore meets a reward that is still on its
    // way and must not thank the player twice.
    faults.Delay("Quest_AcceptQuest", 4);
    WaitFor("DiscordReward");
    for (int press = 0; press < 2; ++press) {
        Tap("Discord");
        Wait(0.6);
        EXPECT_EQ(Sees("Thank you for visiting"), press == 0);
        // Only the first press opens a popup, so only then is there one to dismiss with a tap at
        // the screen's left edge.
        if (press == 0)
            TapAt(ScreenPoint({0.01f, 0.52f}));
    }
    Await("the reward", [&] { return controls.Amount(heroId, CurrencyBlueprint::Gems) > gems; });
    // Each also accepts an empty list, so the count that follows is what proves that both presses
    // opened the link, even though only the first one brought up the thanks.
    EXPECT_THAT(links, testing::Each("https://example.com/tolvaris/community"));
    EXPECT_EQ(links.size(), 2u);
    EXPECT_FALSE(Visible("DiscordReward"));
    EXPECT_FALSE(Visible("Arena")) << "the arena's button leads to the community, not to the arena";

    Tap("QuestLogButton");
    Tap("QuestLog/Back");
    Tap("SettingsButton");
    // Full Idle was tapped once before the popup was closed, so reading Off here shows that the
    // choice outlived the reopening. Full Energy was never touched.
    EXPECT_EQ(TextOf("Settings/FullIdle") + ", " + TextOf("Settings/FullEnergy"), "Full Idle: Off, Full Energy: On");
    Tap("Settings/ResetPosition");
    TapText("No");
    WaitUntilGone("Confirmation");
    // Read after the declined confirmation and before the accepted one, so the distance awaited
    // below measures the accepted reset.
    const Vec3 stuckAt = HeroPosition();
    Tap("Settings/ResetPosition");
    TapText("Yes");
    WaitForScene(SceneName::World);
    Await("the move", [&] { return glm::distance(HeroPosition(), stuckAt) > 2; });
    EXPECT_FALSE(Visible("Settings"));
    // Where an emoji is meant, it stays one: the dance is the hero's own gesture.
    EXPECT_THAT(EmojiOnScreen(*this), Contains(HasSubstr("/EmoteButton/")));

    Tap("HouseButton");
    Shot("house", 3);
    EXPECT_THAT(EmojiOnScreen(*this), IsEmpty()) << "the house's pictures are drawn from models";
    for (const auto& [button, room] :
         {std::pair{"CraftButton", "CraftPick"}, {"BuildButton", "Buildings"}, {"MinionsButton", "Minions"}}) {
        Tap(button);
        Shot(fmt::format("house-{}", room));
        EXPECT_THAT(EmojiOnScreen(*this), IsEmpty()) << room;
        // Going back uncovers the house's buttons again for the next round.
        Tap(fmt::format("{}/Back", room));
    }
    Tap("MissionsButton");
    WaitFor("Missions/Back");
    EXPECT_THAT(EmojiOnScreen(*this), IsEmpty()) << "Missions";
    // The house is left from the missions without going back, and on return the missions have to
    // be open again with no tap on their button.
    Tap("WorldButton");
    Tap("HouseButton");
    WaitFor("Missions/Back");
}

TEST(Arena, NamesTheWinnersOrADraw) {
    const std::vector<ArenaFighter> one{{.profile = {.name = "Ash"}}, {.profile = {.name = "Birch"}}};
    const std::vector<ArenaFighter> two{{.profile = {.name = "Cedar"}}};
    // Both teams are passed each time, so the cases also show that the losers' names stay out, and
    // that a draw lists nobody.
    for (const auto& [winner, message] : {std::pair{CombatTeam::TeamOne, "Team 1 Wins!\nAsh\nBirch"},
                                          {CombatTeam::TeamTwo, "Team 2 Wins!\nCedar"},
                                          {CombatTeam::None, "It's a Draw!\nNeither team won."}})
        EXPECT_EQ(ArenaScreenPresenter::ResultMessage(winner, one, two), message);
}

TEST_F(Journey, LeaderboardsAndArena) {
    CreateReturningHero();
    controls.AddScriptedHero("Rook", HeroClass::Mage, 12);
    for (const char* name : {"Ash", "Birch", "Cedar", "Dorn", "Elm", "Fern"})
        controls.AddScriptedHero(name, HeroClass::Hunter, 2);
    OpenHub(*this);

    Tap("LeaderboardsButton");
    WaitForText("Fern");
    // Once the cache has expired, one board answers after the player has left its tab.
    Wait(60);
    // The delay catches the Hero Level request, and the tab is changed before its answer arrives.
    // That leaves a late answer for a board no longer in view.
    faults.Delay("Leaderboards_GetTopEntries", 3);
    TapText("Hero Level");
    TapText("Item Level");
    Shot("leaderboards-loading");
    EXPECT_TRUE(Visible("Spinner"));
    ExpectScrollbarOffTheRows(WaitFor("Entries"));
    // The rows of the board in view are listed while the one left is still fetched: the spinner lies on none of them.
    {
        // Rows scrolled out of the list's view keep their rectangles although nobody sees them, so
        // only rows that overlap the view are compared with the spinner.
        const Rect spinner = RectOf(WaitFor("Spinner")).ScreenRect();
        const Rect view = RectOf(WaitFor("Entries")).ScreenRect();
        for (const auto& row : WaitFor("Entries").Children())
            if (row->IsActiveInHierarchy() && RectOf(*row).ScreenRect().Overlaps(view))
                EXPECT_FALSE(spinner.Overlaps(RectOf(*row).ScreenRect()))
                    << "the spinner lies on the row of "
                    << row->FindDescendant("Name")->RequireComponent<Label>().Text();
    }
    WaitUntilGone("Spinner");
    // Item levels are written as bare numbers, so the word "Level" could only come from the late
    // hero-level answer landing in the wrong board.
    EXPECT_THAT(TextOf("Entries"), testing::Not(HasSubstr("Level")));
    TapText("Hero Level");
    WaitForText("Level 12");
    EXPECT_THAT(TextOf("Entries"), StartsWith("Rook | Level 12"));
    // Nothing is returned after Fail, so this relies on Fail not coming back. The sprite is
    // returned by value and can be compared after the list has changed.
    const auto classIconOf = [&](std::string_view name) {
        for (const auto& row : WaitFor("Entries").Children())
            if (row->FindDescendant("Name")->RequireComponent<Label>().Text() == name)
                return row->FindDescendant("Class")->RequireComponent<Image>().GetSprite();
        Fail(fmt::format("No row of {}", name));
    };
    const Sprite warrior = classIconOf("Maren"), mage = classIconOf("Rook"), hunter = classIconOf("Ash");
    EXPECT_NE(warrior, mage);
    EXPECT_NE(warrior, hunter);
    EXPECT_NE(mage, hunter);
    Wait(0.5);
    // The player's own row, the one looked for, shows whole: neither cut by the list's end nor faded at it.
    {
        SceneObject& entries = WaitFor("Entries");
        const ScrollView& list = entries.RequireComponent<ScrollView>();
        const Rect view = RectOf(entries).ScreenRect();
        // The fade is given in layout units and scaled to pixels: 40 units in a list laid out 800
        // high and drawn 400 high are 20 pixels. It narrows the top only once the list is scrolled
        // away from its start, and the bottom only while there is more to scroll; the 0.5 absorbs
        // a scroll that rests slightly off. Y grows upwards, so the top is max.y.
        const float fade = list.EdgeFade() * view.Height() / RectOf(entries).LastRect().Height();
        const float top = view.max.y - (list.Position() > 0.5f ? fade : 0);
        const float bottom = view.min.y + (list.Position() < list.Range() - 0.5f ? fade : 0);
        bool found = false;
        for (const auto& row : entries.Children())
            if (row->FindDescendant("Name")->RequireComponent<Label>().Text() == "Maren") {
                found = true;
                const Rect own = RectOf(*row).ScreenRect();
                EXPECT_LE(own.max.y, top + 1) << "the own row is cut at the list's top";
                EXPECT_GE(own.min.y, bottom - 1) << "the own row is cut at the list's bottom";
            }
        EXPECT_TRUE(found) << "the own row is listed";
    }
    Shot("leaderboards");
    ExpectAtRestOnRows(WaitFor("Entries").RequireComponent<ScrollView>());
    Tap("Entry");
    WaitForText("Level 12 Mage");
    EXPECT_FALSE(Visible("Inspect/Fight"));
    Tap("Inspect/Close");
    Tap("WorldButton");
    Tap("HubButton");
    WaitFor("HubMenu");

    const auto hub = WaitFor<HubSceneController>();
    // The screen is changed through the controller because no button of the hub leads to the
    // arena.
    Ignore(hub->Screens().ChangeScreen<ArenaScreenPresenter>());
    const auto pick = [&](std::size_t row, std::string_view team) {
        Tap(*WaitFor("Arena/Entries").Children().at(row)->FindDescendant(team));
    };
    // Rows run Maren, Rook, Ash, Birch, Cedar, Dorn, Elm. A team seats six, so the seventh pick,
    // Elm, must have no effect.
    for (std::size_t row = 0; row < 7; ++row)
        pick(row, "Team1");
    EXPECT_EQ(TextOf("Arena/First"), "Team 1 | Maren | Rook | Ash | Birch | Cedar | Dorn");
    EXPECT_FALSE(Visible("Arena/Fight"));
    // A second tap on the same team takes Rook and Ash out again, while Maren changes sides. The
    // three who stay close up to the front, and the free seats come last.
    pick(1, "Team1");
    pick(2, "Team1");
    pick(0, "Team2");
    EXPECT_EQ(TextOf("Arena/First"), "Team 1 | Birch | Cedar | Dorn |  |  | ");
    Shot("arena");
    ExpectAtRestOnRows(WaitFor("Entries").RequireComponent<ScrollView>());
    ExpectScrollbarOffTheRows(WaitFor("Arena/Entries"));

    ExpectError("GetEquippedItem failed");
    // The first Fight runs into the refused call and must leave the screen usable, since the same
    // button has to start the fight on the second tap.
    faults.Refuse("Hero_GetEquippedItem");
    Tap("Arena/Fight");
    WaitForLog("GetEquippedItem failed");
    Tap("Arena/Fight");
    WaitForScene(SceneName::Combat);
    Shot("arena-fight");
    ExpectFightersAboveControls();
    ExpectFightPlatesClear("in the arena");
    Tap("AutoButton");
    WaitForText("Team 1 Wins!\nBirch\nCedar\nDorn", 180);
    TapText("OK");
    WaitForScene(SceneName::Hub);
    WaitFor("HubMenu");

    // The draw is shown directly, as a real fight could not be relied on to end in one.
    Ignore(Popups().ShowWorldObjectMessagePopup(
        MakeMessage(ArenaScreenPresenter::ResultMessage(CombatTeam::None, {}, {}))));
    WaitForText("It's a Draw!");
    Shot("arena-draw");
}

TEST_F(Journey, HeroesWhoseProfilesArriveLate) {
    CreateReturningHero();
    const auto rook = controls.AddScriptedHero("Rook", HeroClass::Mage, 12);
    controls.Place(rook, 30, {3, 0, -30});
    // Every profile request is held back, not just the first, so the arena opens with heroes whose
    // name and class are still unknown. The 18 seconds leave time to pick and inspect Rook before
    // his profile arrives.
    faults.Delay("Hero_GetPublicProfile", 18, {.times = sandbox::When::always});
    OpenHub(*this);
    Ignore(WaitFor<HubSceneController>()->Screens().ChangeScreen<ArenaScreenPresenter>());
    // The row is looked up anew on each use, so no reference is kept across the moment the
    // profiles arrive. Index 1 is the row after the player's own.
    const auto rooksRow = [&]() -> SceneObject& { return *WaitFor("Arena/Entries").Children().at(1); };
    const auto classIcon = [&] { return rooksRow().FindDescendant("Class")->RequireComponent<Image>().GetSprite(); };
    Tap(*rooksRow().FindDescendant("Team1"));
    const Sprite unknownClass = classIcon();
    Tap(*rooksRow().FindDescendant("Class"));
    WaitForCall("Hero_GetEquippedItem");
    ASSERT_FALSE(Sees("Rook"));
    // The equipment is requested by hero id, which is known from the start, so inspecting does not
    // have to wait for the profile.
    EXPECT_EQ(Json::Serialize(faults.Received("Hero_GetEquippedItem").front().arguments), fmt::format("[{}]", rook));

    WaitForText("Level 12 Mage", 40);
    EXPECT_EQ(TextOf("Inspect/Title"), "Rook");
    EXPECT_THAT(TextOf("Arena/First"), StartsWith("Team 1 | Rook"));
    EXPECT_NE(classIcon(), unknownClass);

    // A closed popup has no say in the next one.
    Tap("Inspect/Close");
    WaitUntilGone("Inspect");
    const PopupServices& with = PopupMakers();
    Ignore(ShowSettingsPopup(Popups(), with.clientState, with.client, with.sceneNavigation, with.notificationsManager,
                             with.platform));
    Tap("Settings/ResetPosition");
    WaitFor("Confirmation");
    Wait(1);
    // Two popups are open, the settings and the confirmation above them. The tap beside them may
    // close only the upper one, which leaves a count of one.
    TapAt(ScreenPoint({0.01f, 0.52f}));
    Wait(1);
    EXPECT_EQ(Popups().Count(), 1);
}

TEST_F(Journey, EveryFifthStartBadgesTheHubUntilTheRewardQuestIsDone) {
    CreateReturningHero();
    struct Start {
        // The start's number is this value plus two: 3 gives the fifth start, 4 the sixth, and 13
        // the fifteenth. The last would be badged too, were its quest not done.
        int storedSessionId;
        bool questDone;
        bool badged;
    };
    // The run counts itself before the badge is decided, so a stored 3 makes this the fifth start.
    for (const Start start : {Start{3, false, true}, Start{4, false, false}, Start{13, true, false}}) {
        Quit();
        EditPreferences([&](Preferences& preferences) { preferences.SetInt("SessionId", start.storedSessionId); });
        // The completed quest stays with the hero for later rounds, so the case that needs it has
        // to come last.
        if (start.questDone)
            controls.CompleteQuest(heroId, discordRewardQuest);
        EnterWorld();
        EXPECT_EQ(State().pipManager->HubScreen().Value(), start.badged) << start.storedSessionId;
    }
}

TEST_F(Journey, HubWithoutARewardQuestOrAWebLink) {
    EditGameData([](BlueprintCollection& data) {
        std::erase_if(data.ListOf<QuestBlueprint>(), [](const auto& quest) { return quest->id == discordRewardQuest; });
        // The key must exist in the game data, since the iterator is dereferenced at once. The
        // entry is held as a pointer to const, so a changed copy takes its place.
        auto& link = *std::ranges::find(data.configs, "url.discord", [](const auto& config) { return config->key; });
        ConfigBlueprint changed = *link;
        changed.strings = {"file:///etc/passwd"};
        link = std::make_shared<const ConfigBlueprint>(changed);
    });
    OpenHub(*this);
    Tap("Discord");
    // One tap meets both problems. The missing quest is logged and never accepted, and the link,
    // which is not a web address, is refused.
    WaitForLog("reward quest 139 is missing");
    EXPECT_EQ(Logged("Refused to open a link"), 1);
    EXPECT_EQ(faults.Count("Quest_AcceptQuest"), 0);
}

} // namespace

} // namespace tolvaris
