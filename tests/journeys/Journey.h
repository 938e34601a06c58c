#pragma once

#include "core/Log.h"
#include "game/state/ClientState.h"
#include "game/ui/navigation/ISceneNavigation.h"
#include "tests/journeys/Player.h"
#include "tests/support/SandboxHost.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace tolvaris {

class Camera;
class Label;
class RectTransform;
class ScrollView;
class WorldObjectInterfaceView;

class Application;
class Component;
class IPopupManager;
struct PopupServices;

/// A point within `distance` of `point`.
MATCHER_P2(IsNear, point, distance, "") {
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, point) <= distance;
}

/// The clip that the first animator under a model plays.
std::string_view ClipOf(const Component& model);
/// Where a widget of a world canvas lies on the screen, in pixels.
Rect OnScreen(RectTransform& rect, const Camera& camera);

/// The real application against the sandbox server, on a virtual clock, in the hands of a Player.
///
///     TEST_F(Journey, OpenTheShop) {
///         CreateReturningHero();
///         controls.SetCurrency(heroId, CurrencyBlueprint::Gold, 500);
///         EnterWorld();
///         Tap("ShopButton");
///         WaitForText("500");
///         Shot("shop");
///     }
///
/// An error in the log fails the journey unless ExpectError has allowed it.
class Journey : public testing::Test, public SandboxHost, public Player {
public:
    /// The mob nearest to where a new hero starts.
    static constexpr Id<WorldObjectInstanceBlueprint> firstSlime{107};

    Journey();
    ~Journey() override;

    /// Before a launch: an account that has agreed to the terms and finished the tutorial, and its last played hero.
    void CreateReturningHero(HeroClass heroClass = HeroClass::Warrior, std::string_view name = "Maren");
    /// Changes the saved preferences while the game is not running.
    void EditPreferences(const std::function<void(Preferences&)>& edit);
    /// Before a launch: serves changed game data.
    void EditGameData(const std::function<void(BlueprintCollection&)>& edit);

    void Launch();
    void Quit();
    /// Launches if need be, with a returning hero unless there is one, and waits until the World is uncovered.
    void EnterWorld();
    /// A returning hero of the level given, who wears a new item of that level, in the World once his arrival has
    /// settled. Returns the worn item.
    Guid EnterWorldWearing(Id<ItemBlueprint> item, int level);
    void Restart();
    /// Waits until this is the current scene and the loading cover has gone.
    void WaitForScene(SceneName scene, double seconds = patience);
    /// Closes the popups of the levels that the hero has just gained, if any.
    void DismissLevelUps();
    /// Waits until the banners have faded out, so that a shot shows the scene itself, and checks that nothing of them
    /// stays drawn.
    void WaitForBannersToPass();
    /// Waits until no banner is coming up or fading out, and no toast or quest entry is growing or shrinking, so that
    /// a shot shows the HUD as a player reads it rather than an in-between frame of its animations. A banner that has
    /// faded out by then must have left nothing drawn.
    void WaitForTheHudToSettle();
    /// Lets time pass for the server while the game is not running.
    void StayAway(double seconds) { Advance(seconds); }

    Vec3 HeroPosition();
    /// Steers around the scenery by joystick, until the hero is `within` that distance of the position.
    void WalkTo(Vec3 position, float within = 0.5f);
    /// Holds the joystick toward what `direction` gives each frame (x east, y north), until it gives nothing.
    void Steer(std::string_view what, const std::function<std::optional<Vec2>()>& direction, double seconds = patience);

    /// From the World: walks up to a lone mob until it gives chase, and the interact button says "Fight!".
    void Provoke(Id<WorldObjectInstanceBlueprint> mob = firstSlime);
    /// Waits for a fight to show, and spins whenever it asks, until the World is back and uncovered.
    void PlayFight();
    /// Provokes the mob and fights it, with any that join in. It is an error when the hero does not defeat it.
    void WinFight(Id<WorldObjectInstanceBlueprint> mob = firstSlime);
    /// The open tooltips are wholly on the screen and cover neither each other nor what must stay in sight; with
    /// `allKeptOut` they also keep clear of what they avoid only where there is room, such as the fighters (but not of
    /// the HUD, which yields to them), and unless `worldPeopleToo` is false, of the world's name plates and of the
    /// people in it other than the hero.
    void ExpectTooltipsKeepClear(bool allKeptOut = false, bool worldPeopleToo = true);
    /// The faces of the open cards, held or in an item's popup, by name, in screen pixels, measured from what they
    /// draw.
    std::vector<std::pair<std::string, Rect>> CardFaces();
    /// No text of the world's HUD or of the hero's screen that is drawn shows partly covered by an open card, held or
    /// in an item's popup.
    void ExpectNoHudTextCutUnderCards();
    /// No text of the world's HUD or of the currency bar over it lies under an open card, held or in an item's popup,
    /// not even where it has faded out under it.
    void ExpectHudClearOfCards();
    /// Nothing at `path` that is drawn, such as the rows of a list, shows partly covered by an open card, held or in an
    /// item's popup: what a card half covers has faded out under it.
    void ExpectNoneCutUnderCards(std::string_view path);
    /// No part of the labels at these paths lies under an open card, held or in an item's popup.
    void ExpectTextClearOfCards(std::initializer_list<std::string_view> paths);
    /// On the hero's screen, the head and chest of his figure show clear of every open card.
    void ExpectFigureClearOfCards();
    /// The same for what else lies over them, by name, in screen pixels, such as a popup.
    void ExpectNoHudTextCutBy(const std::vector<std::pair<std::string, Rect>>& covers);
    /// No button of the world's HUD that is drawn, its interact button among them, shows partly covered by an open
    /// popup.
    void ExpectNoHudButtonCutBySheets();
    /// Every open held card is drawn solid, so that nothing under it shows through, and one that opens over a popup
    /// keeps within the popup's sides.
    void ExpectCardsSolidWithinPopups();
    /// What the open popups draw, their texts and their panels, is either wholly under the cards held open over them or
    /// clear of them: no letter's foot and no strip of a row shows along a card's edge.
    void ExpectPopupsNotCutByCards();
    /// Nothing that these faces half cover reads in a narrow band around them or in the gaps between them: there the
    /// frame is dark. It renders the frame, so the journey needs pixels.
    void ExpectNothingReadsBeside(const std::vector<std::pair<std::string, Rect>>& faces, std::string_view what);
    /// The banner that is up, told over a popup on the screen at `path`, lies on none of the words that the screen
    /// shows under the dim, its title among them, and cuts nothing else that it draws there: it lies wholly over what
    /// it touches, as over an icon, or wholly on it, as on its backdrop.
    void ExpectBannerCutsNothingOf(std::string_view path);
    /// While the map is open no news of the world is in sight over it: only a warning may be.
    void ExpectNoNewsOverTheMap(std::string_view where);
    /// No button that is drawn, nor the label of a control, such as the caption under a button of the HUD, lies partly
    /// under `card`: each is covered whole or left whole in sight.
    void ExpectNoControlHalfUnder(const Rect& card, std::string_view what);
    /// The faces of the open popups, by name, in screen pixels, measured from what they draw.
    std::vector<std::pair<std::string, Rect>> PopupFaces();
    /// Every toast of what the hero has picked up that is drawn lies clear of each of these, or wholly under it.
    void ExpectToastsNotCutBy(const std::vector<std::pair<std::string, Rect>>& covers);
    /// A banner in sight lies on no toast of what the hero has picked up that is drawn, nor on the joystick's ring.
    void ExpectBannerOffToastsAndJoystick();
    /// The faces of the marks of quests over the people in view, as the player sees them, in screen pixels, each with
    /// the one it stands over.
    std::vector<std::pair<const SceneObject*, Rect>> QuestMarkFaces();
    /// A banner in sight lies on no mark of a quest over someone in view, and stands apart from the bars along the top
    /// and the cards of the quests.
    void ExpectBannerOffQuestMarksAndTheHud();
    /// A banner in sight, and the shade round it, lies on nothing of the HUD, and the banner not on the hero; with no
    /// popup open it stands in the upper third of the screen, below the HUD's rows along the top. No toast of what the
    /// hero picks up lies on him either.
    void ExpectBannerInItsPlace(std::string_view where);
    /// A banner in sight keeps a margin from the screen's left and right edges, as the HUD's panels do.
    void ExpectBannerOffTheSides();
    /// A banner in sight stands well apart from the names over people that show and from the names on the map, lest one
    /// read as its second line.
    void ExpectBannerApartFromNames();
    /// A banner is up and lies on the head and chest, from the waist up, of neither the hero nor the one who stands at
    /// `other`: where there is no room clear of them, it may cover what is below their waists, but not them.
    void ExpectBannerOffHeadsAndChests(Vec3 other);
    /// No name but that of what the player walks up to, or of a mob that has noticed the hero, lies on or right beside
    /// one who stands behind its owner and shows no name of his own, where name and figure read as one; nor right over
    /// that one's head, in his name's place, where it reads as his.
    void ExpectNoNameOnOneBehind(std::string_view where);
    /// No name of a world object that shows lies on the upper half of its own object as drawn, such as the boards of a
    /// signpost, which it would hide: it stands above what it names, or beside it.
    void ExpectNamesOffTheirOwnObjects(std::string_view where);
    /// Every name that shows over a world object stands over it: never below the top of what it names as drawn, where
    /// it would lie on it.
    void ExpectNamesOverTheirOwners(std::string_view where);
    /// The name `name` over a world object, where it shows, stands nearer that object as drawn than any other world
    /// object in view, and nearer by more than its own height than any that stands level with it, so that it reads as
    /// that one's name; with `mustShow`, it shows.
    void ExpectNameByItsOwnObject(std::string_view name, std::string_view where, bool mustShow = true);
    /// Every name that shows over a world object but that of what the player walks up to, which may rise over the hero
    /// and the heads in its way, stands just over what it names as drawn and the marks over its head, such as that of
    /// a mob that has noticed the hero: what lies between them but for the marks is no taller than its smallest line
    /// and three quarters. Nor does it lie on a mark. With `focusedToo`, where nothing in front of it stands in its
    /// way, the name of what the player walks up to stands just over it as well, whoever stands behind it. Tells which
    /// plates it measured: those that show no text, are faded out or name nothing on the screen are not.
    std::vector<const WorldObjectInterfaceView*> ExpectNamesJustOverTheirOwners(std::string_view where,
                                                                                bool focusedToo = false);
    /// Every name that shows reads as its own owner's: it lies on the head of no one else whose own name does not
    /// show, the hero too, and the point under its middle lies no nearer such a one's head than its owner's, where the
    /// two stand close enough for the name to be taken as his. The focused one too, for the player reads it as the
    /// name of whoever it floats over.
    void ExpectNamesReadAsTheirOwners(std::string_view where);
    /// No name that shows lies on the head of another hero, or of the followed one, as drawn from its face to its hair
    /// and hat, but that of what the player walks up to or of a mob that has noticed the hero; and no stem that ties a
    /// name to what it names crosses such a head.
    void ExpectNamesAndStemsOffOthersHeads(std::string_view where);
    /// What the player walks up to shows its name, unless it has none.
    void ExpectTheFocusedOneNamed(std::string_view where);
    /// Every name in view that draws text has come in whole or gone, and stays so frame by frame for `seconds` from
    /// now: none hangs half faded, nor comes and gives way by turns. Over those frames one may come or go once, within
    /// a fade.
    void ExpectNamesWholeOrGone(std::string_view where, double seconds);
    /// The cards of new items that rise from the Hero button lie on no part of the joystick's ring.
    void ExpectItemCardsOffTheJoystick();
    /// Every fighter's feet show above the fight's controls and below the top bar.
    void ExpectFightersAboveControls();
    /// Every standing fighter's plate (his bars, name and buffs' icons) shows whole on the screen below the top bar,
    /// just above his figure as drawn, his hair, hat and raised weapon included, and clear of the other plates and of
    /// the other standing fighters as drawn; no buff's icon lies on the name.
    void ExpectFightPlatesClear(std::string_view where);
    /// Every name on the skill wheel under `wheel` is drawn clear of the disc in the wheel's middle, which lies over
    /// them, inside the ring round the wedges, and within the wedges of its own skill.
    void ExpectWheelNamesWithinTheirWedges(SceneObject& wheel);

    Engine& GetEngine() override;
    void Frame() override;
    /// In every picture of the world, each name stands over what it names, and off the heads of others.
    void LookAtShot(std::string_view name) override {
        ExpectNamesOverTheirOwners(name);
        ExpectNamesAndStemsOffOthersHeads(name);
        ExpectOverlayInPlacesOfItsOwn(name);
        ExpectStatHeadlinesRead(name);
        EXPECT_FALSE(BannerIsFading()) << name << ": the banner is caught coming or going";
    }
    /// Whether a banner is coming up or fading out.
    bool BannerIsFading();
    /// The toasts of what the hero has picked up, the chat's lines or its open window and the Offline chip, where
    /// drawn, lie neither on each other nor on any name in the world that is drawn at all, faded or not; nor does the
    /// chip lie on any other text that is drawn.
    void ExpectOverlayInPlacesOfItsOwn(std::string_view where);
    /// The four numbers over a hero's stats, and their captions, are set large enough to read, and whole.
    void ExpectStatHeadlinesRead(std::string_view where);
    ClientState& State();
    ISceneNavigation& Navigation();
    /// For a popup that no control opens.
    IPopupManager& Popups();
    /// What the session's popups are made with, for opening one of a feature's.
    const PopupServices& PopupMakers();
    Preferences& GetPreferences() { return GetEngine().GetPlatform().GetPreferences(); }
    const sandbox::HeroRecord& ServerHero() const { return controls.Hero(heroId); }

    /// Allows errors that contain this text from now on.
    void ExpectError(std::string text) { expectedErrors.push_back(std::move(text)); }
    /// Allows every error that the game reports on purpose, but still no exception that ends a flow or a hook.
    void ToleratePlainErrors() { toleratesPlainErrors = true; }
    /// How many log lines contain this text.
    int Logged(std::string_view text) const;
    /// Forgets the log lines so far, for a journey so long that keeping them would weigh.
    void ForgetLog() { std::vector<LogEntry>().swap(log); }
    /// Every line logged since the journey began.
    const std::vector<LogEntry>& LogLines() const { return log; }
    /// For a test that plays further journeys of its own, each of which hears and judges the log from then on.
    void StopListening() { listening = {}; }
    void WaitForLog(std::string_view text, double seconds = patience);
    /// Waits until the server has received this many calls of a method.
    void WaitForCall(std::string_view method, int count = 1);
    /// How many analytics requests contain this text.
    int Tracked(std::string_view text) const;

    /// Set before a launch. Without shots or `needsPixels` nothing is rasterised.
    bool needsPixels = false;
    /// Set before a launch: a window of its own size in place of the default or TOLVARIS_SHOT_SIZE's.
    std::optional<std::pair<int, int>> windowSize;
    /// Set before a launch, HOST:PORT: the game talks to that server over sockets, on the real clock, and the
    /// in-process server is left alone.
    std::string serverAddress;
    std::int64_t userId = 0;
    std::int64_t heroId = 0;
    const std::string dataFolder;

private:
    /// Once no banner is shown: checks that nothing of the last one stays drawn.
    void ExpectNoTraceOfBanners();
    void OnLog(const LogEntry& entry);

    std::vector<LogEntry> log;
    std::vector<std::string> expectedErrors;
    bool toleratesPlainErrors = false;
    Subscription listening;
    std::unique_ptr<Application> application;
};

/// The stem that ties a risen name to what it names, in pixels, while it shows: where it leaves the name, and where its
/// foot rests.
struct StemOnScreen {
    Vec2 top;
    Vec2 foot;
};
std::optional<StemOnScreen> StemOf(const WorldObjectInterfaceView& plate);

/// A world object's figure as drawn, from the corners of its meshes on the screen, without what lies flat on the
/// ground, such as its shadow and the ring round it; empty where none is drawn.
Rect DrawnOnScreen(const Camera& camera, const SceneObject& object);
/// The head of a character, such as a hero, as drawn: its face, hair and hat, from the corners of their meshes on the
/// screen; empty where it has no head or none is drawn.
Rect DrawnHeadOnScreen(const Camera& camera, const SceneObject& character);
/// How much the player sees of the followed hero: how many pixels he covers where he is drawn alone, his shadow aside,
/// and the share of them where the frame does not change when he is left out, so that nothing of him shows there.
struct HeroInSight {
    int pixels = 0;
    float hidden = 0;
};
HeroInSight SeenOfTheHero(Journey& journey);
/// How many pixels inside the followed hero's figure change when an object is drawn with him, its shadow aside: where
/// it lies over him as the camera looks, drawn as glass or as the silhouette of what it hides of him. None where it
/// stands behind him or beside him.
int HeroPixelsCoveredBy(Journey& journey, const SceneObject& cover);
/// Every strewn copy drawn as glass lies over the followed hero on the screen: one that does not stands in nobody's
/// way.
void ExpectStrewnGlassOnlyOverTheHero(Journey& journey, std::string_view where);
/// Every strewn copy larger than grass that a line from the camera to the followed hero's middle meets is drawn as
/// glass or not at all. Tells how many there are.
int ExpectStrewnBeforeTheHeroGlass(Journey& journey, std::string_view where);
/// Where a label's letters are drawn, in pixels: on a world canvas as `camera` sees it, else on the screen.
Rect LettersOnScreen(Label& label, const Camera* camera = nullptr);
/// How tall, in pixels, a label's font is drawn, after any shrinking to fit; 0 without text.
float DrawnFontPixels(Label& label, const Camera* camera = nullptr);
/// Every label under `root` that is drawn with text has its font drawn at least as tall as a player can read on a
/// phone's screen.
void ExpectTextReadable(SceneObject& root, const Camera* camera = nullptr);

/// What the screen shows as an emoji, where it shows it: icons drawn as one and texts that hold one. A screen where no
/// emoji is meant, such as the house's, shows none; its pictures are drawn from models.
std::vector<std::string> EmojiOnScreen(Journey& journey);

/// A scrolled list that has come to rest stops on whole rows: it shows no part of a row along its top or its bottom,
/// but for the row that peeks in at the foot of a list that peeks, fading out, and no line of its text is cut at an
/// edge while it is still drawn brighter than half.
void ExpectAtRestOnRows(ScrollView& list);

/// A list at the foot of a panel uses the panel's room: what it shows reaches down to the panel's inner bottom, and
/// between its lowest row that shows and that bottom lies no empty band longer than a strip of a row.
void ExpectListFillsItsPanel(ScrollView& list, RectTransform& panel);

/// In a price, goods that are paid with are drawn as large as coins in another, so that the player tells what he pays
/// with: both are cost cells, the first of goods, the second of a currency.
void ExpectGoodsAsLargeAsCoins(SceneObject& goodsCost, SceneObject& coinCost);

/// Under open cards, held or of a tapped item's popup, the bag's cells fade one by one: those that a card covers or
/// that stand in the gap between two of them fade out and take no taps, and the rest of the bag stays in sight.
void ExpectBagFadesOnlyUnderCards(Journey& journey);

/// A scrolled list at rest with more below its lower edge shows that it goes on: the rows there fade out toward that
/// edge, a row that it cuts or the last whole one, as far as a fade reads; a list that peeks may end inside the row
/// that peeks in. A list that shows all its rows passes.
void ExpectShowsThatItGoesOn(ScrollView& list);

/// Watches the name plates in view, once a frame: none is drawn half faded, neither shown nor gone, for longer than a
/// fade and a wait for another to give way take, as a ghost over whatever lies under it. A mob that has noticed the
/// hero is seen through on purpose over his head for as long as it stands there, and is not held to it.
class HalfFadedNames {
public:
    explicit HalfFadedNames(Journey& journey) : journey(journey) {}

    /// Once a frame; `where` tells what the player was doing.
    void Look(std::string_view where);
    /// How many plates in view were drawn at full strength with their text meanwhile.
    int Whole() const { return static_cast<int>(whole.size()); }

private:
    /// Drawn between these shares of its strength, a plate is half faded; for longer than this, in seconds, it
    /// lingers.
    static constexpr float leastSeen = 0.05f, mostSeen = 0.95f;
    static constexpr double longest = 0.6;

    Journey& journey;
    std::map<const WorldObjectInterfaceView*, double> since;
    std::set<const WorldObjectInterfaceView*> whole, reported;
};

/// Where an island of the map, by the name of its picture ("Vale", "Highlands"), lies on the screen with its coast and
/// its title's plate hanging below it, in pixels.
Rect IslandOnScreen(Journey& journey, const char* zone);

} // namespace tolvaris
