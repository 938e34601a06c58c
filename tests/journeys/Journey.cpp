/*
 * Runs the whole game inside a test and measures what it puts on the screen. A Journey keeps a
 * temporary data folder, a log listener and at most one Application; heroes, preferences and game
 * data are prepared first, Launch then builds the Application over that folder, and the waiting
 * methods hold the test until a condition comes true. Launching again replaces the Application but
 * keeps the folder, so the preferences file carries over. The free functions turn layout
 * rectangles into screen pixels, with y growing upward, and report mismatches as test failures.
 * Methods that reach into the engine, the scenes or the popups need a launched Application.
 */
#include "tests/journeys/Journey.h"

#include "core/Enum.h"
#include "core/Guid.h"
#include "core/Text.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/app/Application.h"
#include "game/app/OverlaySceneController.h"
#include "game/app/PopupManager.h"
#include "game/hero/stats/StatsView.h"
#include "game/overlay/AnnouncementView.h"
#include "game/ui/Readability.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "json/Json.h"

#include <filesystem>
#include <limits>

namespace tolvaris {
namespace {

// One step of virtual time. Launch gives it to the engine and Frame advances the clock by it, so
// the two stay in agreement: 30 frames make one second.
constexpr double frameSeconds = 1.0 / 30;
// Links the two halves of a returning player: CreateReturningHero looks up the server account by
// this id and writes the same id into the preferences.
constexpr const char* customId = "5f0c8f0e-7d3b-4c57-9a41-2b6e0d9c1a77";

// The fresh Guid in the name keeps journeys that run side by side out of each other's files.
std::string NewFolder() {
    const auto folder = std::filesystem::temp_directory_path() / ("tolvaris-journey-" + Guid::NewGuid().ToString());
    std::filesystem::create_directories(folder);
    return folder;
}

/// TOLVARIS_SHOT_SIZE, such as "540x1200", chooses another window.
void ChooseWindowSize(PlatformSettings& settings) {
    // getenv gives null for an unset variable, which Split must not receive. Without exactly two
    // sides the settings stay as they were, and a side that is no number keeps its own default
    // while the other still applies.
    const char* const text = std::getenv("TOLVARIS_SHOT_SIZE");
    if (const auto sides = Split(text ? text : "", 'x'); sides.size() == 2) {
        settings.width = ParseNumber<int>(sides[0]).value_or(settings.width);
        settings.height = ParseNumber<int>(sides[1]).value_or(settings.height);
    }
}

// The cast to a reference throws std::bad_cast when the overlay is of another type, so a wrong
// overlay stops the test at once. An overlay scene has to be current.
OverlaySceneController& OverlayOf(ISceneNavigation& navigation) {
    return dynamic_cast<OverlaySceneController&>(*navigation.CurrentOverlayScene());
}

} // namespace

// The model needs an Animator in its hierarchy, as the result of the search is used directly.
std::string_view ClipOf(const Component& model) {
    return model.Object().GetComponentInChildren<Animator>()->CurrentClip();
}

// The listener holds this, so the journey must stay at its address for as long as it listens.
Journey::Journey() : dataFolder(NewFolder()), listening(Log::Listen([this](const LogEntry& entry) { OnLog(entry); })) {}

Journey::~Journey() {
    // The game goes first, while its folder, the listener and the log still exist. What it logs
    // while shutting down is therefore still checked by OnLog, and it no longer runs when its
    // files are removed.
    Quit();
    std::filesystem::remove_all(dataFolder);
}

// Stores the entry before judging it, so that Logged also counts errors that a test expects. An
// entry fails the test when its level reaches the threshold and its message contains none of
// expectedErrors; toleratesPlainErrors lifts that threshold from Error to Exception. The failure
// is not fatal, so the journey goes on.
void Journey::OnLog(const LogEntry& entry) {
    log.push_back(entry);
    if (std::getenv("TOLVARIS_LOG"))
        fmt::print(stderr, "{}\n", entry.message);
    const auto allows = [&](const std::string& text) { return entry.message.find(text) != std::string::npos; };
    if (entry.level >= (toleratesPlainErrors ? LogLevel::Exception : LogLevel::Error) &&
        std::ranges::none_of(expectedErrors, allows))
        ADD_FAILURE() << "The game logged: " << entry.message << ' ' << entry.stackTrace;
}

// Sets up both sides of a player who has been here before: the account and hero on the server, and
// the preferences that such a player would have on disk. The hero is created first because its id
// is written into the preferences.
void Journey::CreateReturningHero(HeroClass heroClass, std::string_view name) {
    userId = server.accounts.UserOf(customId);
    heroId = controls.CreateHero(userId, name, heroClass);
    EditPreferences([&](Preferences& preferences) {
        preferences.SetString("PlayFabCustomId", customId);
        preferences.SetString("AgreedToTermsOfService", Now().ToString());
        preferences.SetString("LastUsedHero", std::to_string(heroId));
        for (const char* sequence : {"FTUE_EquipItem", "FTUE_EquipSkill", "FTUE_UseQuestLocateButton",
                                     "FTUE_UseQuickIdle", "FTUE_UseWorldMap"})
            preferences.SetInt(sequence, 1);
    });
}

// Works on the file in dataFolder, the folder that Launch hands to the game, and not through a
// running Application. Without the final Save the edits would stay in memory.
void Journey::EditPreferences(const std::function<void(Preferences&)>& edit) {
    Preferences preferences(dataFolder + "/preferences.txt");
    edit(preferences);
    preferences.Save();
}

// Starts from a new StarterWorld on each call, so what an earlier call edited is not part of what
// a later one publishes.
void Journey::EditGameData(const std::function<void(BlueprintCollection&)>& edit) {
    BlueprintCollection gameData = StarterWorld();
    edit(gameData);
    controls.PublishGameData(std::move(gameData));
}

// Quitting first matters: make_unique would otherwise build the new Application while the old one
// is still alive, with both on the same data folder.
void Journey::Launch() {
    Quit();
    EngineSettings settings{.virtualClock = Now(), .virtualFrameSeconds = frameSeconds, .drawEveryFrame = false};
    // Drawing is switched on just for journeys that look at pixels or save shots; the others run
    // without graphics.
    settings.platform.graphics = needsPixels || ShotsFolder() ? GraphicsMode::Offscreen : GraphicsMode::None;
    settings.platform.dataFolder = dataFolder;
    ChooseWindowSize(settings.platform);
    // Applied after the environment variable, so a size that the journey itself asks for wins.
    if (windowSize)
        std::tie(settings.platform.width, settings.platform.height) = *windowSize;
    // Without a server address the game talks to the journey's own network object and runs on the
    // virtual clock.
    if (serverAddress.empty()) {
        application = std::make_unique<Application>(settings, GlobalConfigs{}, &network);
        return;
    }
    // A server at an address keeps real time, so the virtual clock is dropped. Frame tests the
    // same serverAddress to decide whether to advance the clock, and the two conditions must stay
    // alike.
    settings.virtualClock.reset();
    GlobalConfigs configs;
    configs.serverBaseUrl = configs.accountServerBaseUrl = serverAddress;
    configs.useSecureConnection = false;
    application = std::make_unique<Application>(settings, configs);
}

// Does nothing when no game is running, which lets Launch and the destructor call it freely.
void Journey::Quit() {
    application.reset();
}

// Fills in whatever is still to be done. With neither a game nor a hero it creates the hero and
// then launches, in that order because the launched game reads the prepared state; with a game
// already running it just waits for the world.
void Journey::EnterWorld() {
    if (!application && heroId == 0)
        CreateReturningHero();
    if (!application)
        Launch();
    WaitForScene(SceneName::World);
}

// Call this before any launch: EnterWorld does not restart a running game. The one level serves
// for both the hero and the item, and the item is given and equipped on the server before the game
// starts.
Guid Journey::EnterWorldWearing(Id<ItemBlueprint> item, int level) {
    CreateReturningHero();
    controls.SetLevel(heroId, level);
    const Guid worn = controls.GiveItem(heroId, item, level);
    controls.Equip(heroId, worn);
    EnterWorld();
    Wait(4);
    return worn;
}

// Launch replaces the running game, so EnterWorld finds one present, creates no second hero and
// merely waits.
void Journey::Restart() {
    Launch();
    EnterWorld();
}

// The scene being current is not enough, as the loading screen may still cover it. The overlay is
// looked up after the scene has matched.
void Journey::WaitForScene(SceneName scene, double seconds) {
    Await(
        "the scene " + EnumName(scene),
        [&] { return Navigation().CurrentScene() == scene && OverlayOf(Navigation()).LoadingScreen().IsFullyHidden(); },
        seconds);
}

Engine& Journey::GetEngine() {
    return application->GetEngine();
}

// Waits before each look, since the next window may take a moment to open after the last was
// closed. Two level-ups take three waits, 2.1 seconds in all, and the last finds nothing to close.
void Journey::DismissLevelUps() {
    constexpr double secondsToOpen = 0.7;
    for (Wait(secondsToOpen); Visible("LevelUp"); Wait(secondsToOpen))
        Tap("LevelUp/Close");
}

namespace {

// The margins count values next to either end as arrived: 0.995 is no longer in between, 0.5 is.
bool IsBetween(float value) {
    return value > 0.01f && value < 0.99f;
}

} // namespace

// The visible strength of the message is its own alpha times that of each CanvasGroup around it: a
// label at 1 inside a group at 0.5 comes to 0.5 and counts as fading. Without a layer or an active
// message nothing fades.
bool Journey::BannerIsFading() {
    const Ref<AnnouncementView> layer = GetEngine().Scenes().Find<AnnouncementView>();
    const auto* const message = layer ? layer->Object().FindDescendant("Message") : nullptr;
    if (!message || !message->IsActiveInHierarchy())
        return false;
    float alpha = message->RequireComponent<Label>().Alpha();
    // Climbs from the message up to the layer and includes the layer's own group before it stops.
    for (const SceneObject* at = message; at; at = at == &layer->Object() ? nullptr : at->Parent())
        if (const auto* const group = at->GetComponent<CanvasGroup>())
            alpha *= group->Alpha();
    // A banner that is about to grow has its colours already but no size yet.
    return IsBetween(alpha) || (alpha > 0 && layer->Object().LocalScale().y < 0.99f);
}

// Settled means that nothing is in mid-movement; a banner that stands fully shown may remain.
// Needs an AnnouncementView in the scenes.
void Journey::WaitForTheHudToSettle() {
    const auto between = IsBetween;
    const Ref<AnnouncementView> layer = GetEngine().Scenes().Find<AnnouncementView>();
    // A quest entry leaves the bar fading as it slides away.
    const auto anyScaling = [&](std::string_view path, bool ofChildren) {
        // With ofChildren the children of each match are judged, by scale and by fading; otherwise
        // the matches themselves, by scale alone.
        for (const Ref<SceneObject>& shown : AllVisible(path)) {
            if (!ofChildren && between(shown->LocalScale().y))
                return true;
            if (ofChildren)
                for (const Ref<SceneObject>& child : shown->Children()) {
                    const auto* const group = child->GetComponent<CanvasGroup>();
                    if (between(child->LocalScale().y) || (group && between(group->Alpha())))
                        return true;
                }
        }
        return false;
    };
    Await("the HUD to settle", [&] {
        return !BannerIsFading() && !anyScaling("LootList/LootToast", false) &&
               !anyScaling("QuestBar/QuestEntry", true);
    });
    // A banner still on show is rightly drawn, so leftovers are looked for when there is none.
    if (!layer->ShownRect())
        ExpectNoTraceOfBanners();
}

// Stricter than waiting for the HUD to settle: a banner that stands still on show also has to go.
void Journey::WaitForBannersToPass() {
    const Ref<AnnouncementView> banners = GetEngine().Scenes().Find<AnnouncementView>();
    Await("the banners to pass", [&] { return !banners->ShownRect(); });
    ExpectNoTraceOfBanners();
}

// A layer squashed to almost no height shows nothing whatever its alphas are, so it passes at
// once. Otherwise any active, enabled graphic that is solid or a label must have come to nothing.
void Journey::ExpectNoTraceOfBanners() {
    const Ref<AnnouncementView> banners = GetEngine().Scenes().Find<AnnouncementView>();
    if (banners->Object().LocalScale().y < 0.01f)
        return;
    for (const Ref<Graphic>& graphic : banners->Object().GetComponentsInChildren<Graphic>()) {
        const bool draws = graphic->IsSolid() || dynamic_cast<const Label*>(graphic.Get());
        if (!draws || !graphic->Object().IsActiveInHierarchy() || !graphic->IsEnabled())
            continue;
        // The product has to be exactly 0, which a single zero among the graphic and the groups up
        // to the layer achieves. A fade that stops at 0.01 fails.
        float alpha = graphic->Alpha();
        for (const SceneObject* at = &graphic->Object(); at; at = at == &banners->Object() ? nullptr : at->Parent())
            if (const auto* const group = at->GetComponent<CanvasGroup>())
                alpha *= group->Alpha();
        EXPECT_EQ(alpha, 0) << graphic->Object().Name() << " of a banner stays drawn";
    }
}

// Time moves before the frame runs, so that the frame already sees the new time.
void Journey::Frame() {
    // On the real clock the frame waits for its turn by itself.
    if (serverAddress.empty())
        Advance(frameSeconds);
    GetEngine().RunFrame();
}

ClientState& Journey::State() {
    return application->GetClientState();
}

ISceneNavigation& Journey::Navigation() {
    return application->Navigation();
}

IPopupManager& Journey::Popups() {
    return OverlayOf(Navigation()).GetPopupManager();
}

// The cast is unchecked and relies on the overlay's popup manager being a PopupManager.
const PopupServices& Journey::PopupMakers() {
    return static_cast<PopupManager&>(Popups()).Services();
}

// Counts entries, not occurrences: a message that holds the text twice counts once.
int Journey::Logged(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(
        log, [text](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; }));
}

// Looks through the whole log, so a line written before this call ends the wait at once.
void Journey::WaitForLog(std::string_view text, double seconds) {
    Await(fmt::format("the log line \"{}\"", text), [&] { return Logged(text) > 0; }, seconds);
}

// The count is a total and not a number of further calls; going past it also ends the wait.
void Journey::WaitForCall(std::string_view method, int count) {
    Await(fmt::format("{} calls of {}", count, method), [&] { return faults.Count(method) >= count; });
}

// Counts calls whose serialized arguments contain the text, so several matching events sent in one
// call count as one. The text must be spelled as it appears in JSON.
int Journey::Tracked(std::string_view text) const {
    return static_cast<int>(std::ranges::count_if(faults.Received("/Event/WriteEvents"), [text](const auto& call) {
        return Json::Serialize(call.arguments).find(text) != std::string::npos;
    }));
}

Rect OnScreen(RectTransform& rect, const Camera& camera) {
    return StaysWholeOnScreen::OnScreen(rect, camera);
}

// Gives the upright box around the label's text area in pixels, or an empty one when there is no
// text area. Outside a world canvas, or without a camera, the transformed corners are taken as
// pixels already.
Rect LettersOnScreen(Label& label, const Camera* camera) {
    const Rect area = label.TextArea();
    if (area.IsEmpty())
        return {};
    const Canvas* const canvas = label.Object().GetComponentInParent<Canvas>();
    const bool inWorld = canvas && canvas->IsInWorld() && camera;
    const Mat4 toWorld = inWorld ? canvas->ToWorld(camera->View(1000)) : Mat4(1);
    // Starts inside out, so that the first corner replaces both ends. It takes lowest() because
    // min() is the smallest positive float and would go wrong for negative coordinates.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    // Takes the four corners because a turned label may have its extremes at any of them.
    for (const Vec2& corner : {area.min, Vec2(area.min.x, area.max.y), area.max, Vec2(area.max.x, area.min.y)}) {
        const Vec3 placed = label.Object().TransformPoint(Vec3(corner, 0));
        Vec2 pixel(placed);
        if (inWorld) {
            // Goes back into the canvas's own space, places that flat point in the world as the
            // camera sees the canvas, and scales the viewport fraction to pixels.
            const Vec3 local = canvas->Object().InverseTransformPoint(placed);
            const Vec3 world(toWorld * Vec4(local.x, local.y, 0, 1));
            pixel = Vec2(camera->WorldToViewportPoint(world)) * camera->PixelSize();
        }
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

// Scales the font size by how much the text area grows or shrinks on its way to the screen: size
// 20 in an area 50 high that is drawn 25 high gives 10 pixels. An empty area gives 0, which avoids
// the division and fails any positive minimum.
float DrawnFontPixels(Label& label, const Camera* camera) {
    const Rect area = label.TextArea();
    if (area.IsEmpty())
        return 0;
    return label.FittedFontSize() * LettersOnScreen(label, camera).Height() / area.Height();
}

// Checks that the labels in active stat views are large enough, uncut and within their panel's
// sides. With no such view it passes without checking anything.
void Journey::ExpectStatHeadlinesRead(std::string_view where) {
    // The least that a caption of a few letters in a small cell is read at on a phone's screen, in pixels.
    constexpr float leastCaptionPixels = 13.5f;
    for (const Ref<StatsView>& stats : GetEngine().Scenes().FindAll<StatsView>()) {
        if (!stats->Object().IsActiveInHierarchy())
            continue;
        const Rect panel = RectOf(stats->Object()).ScreenRect();
        for (const Ref<Label>& label : stats->Object().GetComponentsInChildren<Label>()) {
            if (label->ShownText().empty() || !label->Object().IsActiveInHierarchy())
                continue;
            EXPECT_GE(DrawnFontPixels(*label), leastCaptionPixels) << where << ": \"" << label->ShownText() << "\"";
            EXPECT_FALSE(label->IsOverflowing()) << where << ": \"" << label->ShownText() << "\" is cut";
            const Rect letters = LettersOnScreen(*label);
            // Half a pixel on either side allows for rounding: a panel from 100 to 400 accepts
            // letters from 99.5 to 400.5.
            EXPECT_TRUE(letters.min.x >= panel.min.x - 0.5f && letters.max.x <= panel.max.x + 0.5f)
                << where << ": \"" << label->ShownText() << "\" runs out of its row";
        }
    }
}

// Labels that are empty or practically invisible, by themselves or through their CanvasGroup, are
// left out.
void ExpectTextReadable(SceneObject& root, const Camera* camera) {
    int read = 0;
    for (const Ref<Label>& label : root.GetComponentsInChildren<Label>()) {
        const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
        if (label->ShownText().empty() || label->Alpha() < 0.02f || (group && group->Alpha() < 0.02f))
            continue;
        ++read;
        EXPECT_GE(DrawnFontPixels(*label, camera), leastReadablePixels - 0.5f)
            << "\"" << label->ShownText() << "\" under " << root.Name();
    }
    // Keeps the check from passing merely because nothing was there to read.
    EXPECT_GT(read, 0) << "no text under " << root.Name();
}

// Asks the fonts which glyphs they choose instead of testing characters, and returns a line with
// path and content for each find, so that a failing test can name the culprits.
std::vector<std::string> EmojiOnScreen(Journey& journey) {
    UiSystem& ui = journey.GetEngine().Scenes().System<UiSystem>();
    const auto holdsEmoji = [&](const std::string& text) {
        return !text.empty() && std::ranges::any_of(ui.GetFonts().Shape(PlainText(text), FontWeight::Bold).glyphs,
                                                    [](const ShapedGlyph& glyph) { return glyph.id.IsEmoji(); });
    };
    std::vector<std::string> shown;
    for (const VisibleWidget& widget : ui.VisibleWidgets()) {
        const SceneObject& object = widget.rect.Object();
        // An image is judged by its symbol just where its sprite has no texture.
        if (const Ref<Image> image = object.GetComponent<Image>();
            image && !image->GetSprite().GetTexture() && holdsEmoji(image->GetSprite().Symbol()))
            shown.push_back(fmt::format("{} draws {}", object.Path(), image->GetSprite().Symbol()));
        if (const Ref<Label> label = object.GetComponent<Label>(); label && holdsEmoji(label->ShownText()))
            shown.push_back(fmt::format("{} writes \"{}\"", object.Path(), label->ShownText()));
    }
    return shown;
}

// A list that can scroll further must show it by fading out its lowest visible row.
void ExpectShowsThatItGoesOn(ScrollView& list) {
    RectTransform& rect = list.GetRectTransform();
    const std::optional<Widget::ChildClip> clip = list.ClipOfChildren();
    ASSERT_TRUE(clip && rect.Size().y > 0);
    // Within half a pixel of the end nothing more follows, so no fade is asked for.
    if (list.Range() - list.Position() <= 0.5f)
        return;
    const Rect screen = rect.ScreenRect();
    // Pixels per layout unit: a list 300 units high drawn 600 pixels high gives 2, and a clip edge
    // 10 units above the list's bottom then lies 20 pixels above it.
    const float unit = screen.Height() / rect.Size().y;
    const Rect whole = rect.LastRect();
    const float bottom = screen.min.y + (clip->rect.min.y - whole.min.y) * unit;
    const float fade = clip->softness.bottom * unit;
    // It falls on a row that is drawn, not on a gap or on the padding below the last one: the view ends on that row's
    // lower side, where it has faded out, over enough of the row to read as fading out rather than as its own edge.
    float faded = 0, endsAbove = std::numeric_limits<float>::max();
    // If no row touches the fade, the starting values remain and both expectations below fail.
    for (const Ref<SceneObject>& row : list.Object().Children()) {
        RectTransform* const box = row->IsActiveInHierarchy() ? RectTransform::Of(*row) : nullptr;
        if (!box || !box->IsInFlow())
            continue;
        const Rect drawn = box->ScreenRect();
        // The height of the row that lies within the fade. With the bottom at 100 and a fade of
        // 40, a row from 90 to 150 overlaps by 40 of its 60 pixels, a share of 0.67. Its lower
        // side is at -10 from the bottom, which passes for a list that peeks but not for another.
        const float over = std::min(drawn.max.y, bottom + fade) - std::max(drawn.min.y, bottom);
        if (drawn.Height() <= 0 || over <= 0)
            continue;
        faded = std::max(faded, over / drawn.Height());
        // The lowest row that the fade falls on.
        if (std::abs(drawn.min.y - bottom) < std::abs(endsAbove))
            endsAbove = drawn.min.y - bottom;
    }
    EXPECT_GE(faded, 0.25f) << list.Object().Name() << " ends on a row that hardly fades, as if finished";
    // A list that peeks may end inside the row that peeks in, which fades out to nothing at its edge.
    EXPECT_LE(list.Peeks() ? endsAbove : std::abs(endsAbove), 1.5f)
        << list.Object().Name() << " ends " << endsAbove << " pixels below its last row, which so does not fade out";
}

// A list that has come to rest must not cut a row at its top, nor at its bottom unless it peeks
// and the row fades out there.
void ExpectAtRestOnRows(ScrollView& list) {
    RectTransform& rect = list.GetRectTransform();
    const std::optional<Widget::ChildClip> clip = list.ClipOfChildren();
    ASSERT_TRUE(clip && rect.Size().y > 0);
    // Where its rows are drawn, in pixels.
    const Rect screen = rect.ScreenRect();
    const float unit = screen.Height() / rect.Size().y;
    const Rect whole = rect.LastRect();
    const Rect view{screen.min + (clip->rect.min - whole.min) * unit, screen.max + (clip->rect.max - whole.max) * unit};
    int shown = 0;
    for (const Ref<SceneObject>& row : list.Object().Children()) {
        RectTransform* const box = row->IsActiveInHierarchy() ? RectTransform::Of(*row) : nullptr;
        if (!box || !box->IsInFlow())
            continue;
        const Rect drawn = box->ScreenRect();
        // Rows outside the view, or inside it by no more than a pixel, count as not shown.
        if (drawn.max.y <= view.min.y + 1 || drawn.min.y >= view.max.y - 1)
            continue;
        ++shown;
        const std::string where =
            fmt::format("{} {} at {}-{}, drawn from {} to {}, {} scrolled of {}", list.Object().Name(), row->Name(),
                        drawn.min.y, drawn.max.y, view.min.y, view.max.y, list.Position(), list.Range());
        EXPECT_LE(drawn.max.y, view.max.y + 1) << "cut at the top: " << where;
        // The row that peeks in at the foot fades out to nothing there, over half of what shows of it at least.
        if (list.Peeks() && drawn.min.y < view.min.y - 1) {
            EXPECT_EQ(clip->faintest.bottom, 0) << "peeks in still bright at its edge: " << where;
            // A row showing 30 pixels above the foot needs a fade of at least 14: half of what
            // shows, less one pixel of tolerance.
            EXPECT_GE(clip->softness.bottom * unit, (drawn.max.y - view.min.y) / 2 - 1)
                << "peeks in unfaded: " << where;
        } else {
            EXPECT_GE(drawn.min.y, view.min.y - 1) << "cut at the bottom: " << where;
        }
    }
    EXPECT_GT(shown, 0) << list.Object().Name() << " shows rows";

    // A line of text that an edge cuts has faded to no more than half by its side away from that edge, so that it
    // reads as fading out rather than as cut off.
    constexpr float brightestCut = 0.5f;
    const Insets& fade = clip->softness;
    for (const Ref<Label>& label : list.Object().GetComponentsInChildren<Label>()) {
        if (label->ShownText().empty() || !label->Object().IsActiveInHierarchy())
            continue;
        const Rect letters = LettersOnScreen(*label);
        if (letters.IsEmpty() || letters.max.y <= view.min.y + 1 || letters.min.y >= view.max.y - 1)
            continue;
        // The row that the edge cuts is drawn at the clip's opacity for cut rows, and fades toward the edge on that.
        const auto opacity = [&clip](float in, float softness) {
            // The distance from the cutting edge to the text's far side, as a share of the fade.
            // At a cut opacity of 1 and a fade of 40, text reaching 10 pixels in comes to 0.25 and
            // passes, while 30 gives 0.75 and fails. Without a fade the cut opacity alone counts,
            // which also avoids dividing by zero.
            return clip->cutOpacity * (softness > 0 ? Clamp01(in / softness) : 1.0f);
        };
        const std::string what =
            fmt::format("\"{}\" in {} at {}-{}, drawn from {} to {}", label->ShownText(), list.Object().Name(),
                        letters.min.y, letters.max.y, view.min.y, view.max.y);
        if (letters.min.y < view.min.y - 1)
            EXPECT_LE(opacity(letters.max.y - view.min.y, fade.bottom * unit), brightestCut)
                << "cut at the bottom: " << what;
        if (letters.max.y > view.max.y + 1)
            EXPECT_LE(opacity(view.max.y - letters.min.y, fade.top * unit), brightestCut) << "cut at the top: " << what;
    }
}

// Checks first that the list's visible area reaches down to the panel's padding, then that its
// rows fill that area.
void ExpectListFillsItsPanel(ScrollView& list, RectTransform& panel) {
    // As little of a row as cannot be told for one.
    constexpr float stripShare = 0.4f;
    RectTransform& rect = list.GetRectTransform();
    const std::optional<Widget::ChildClip> clip = list.ClipOfChildren();
    ASSERT_TRUE(clip && rect.Size().y > 0 && panel.Size().y > 0);
    const Rect screen = rect.ScreenRect();
    const float unit = screen.Height() / rect.Size().y;
    const float shownBottom = screen.min.y + (clip->rect.min.y - rect.LastRect().min.y) * unit;
    // The panel's padding is converted with the list's scale, so both must be drawn at the same
    // scale.
    const float innerBottom = panel.ScreenRect().min.y + panel.Padding().bottom * unit;
    const std::string what = fmt::format("{}, {} scrolled of {}", list.Object().Name(), list.Position(), list.Range());
    EXPECT_LE(shownBottom - innerBottom, 1.5f) << what << " shows no more than down to " << shownBottom
                                               << ", above the panel's inner bottom at " << innerBottom;
    float lowestRow = std::numeric_limits<float>::max(), shortestRow = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& row : list.Object().Children()) {
        RectTransform* const box = row->IsActiveInHierarchy() ? RectTransform::Of(*row) : nullptr;
        if (!box || !box->IsInFlow())
            continue;
        const Rect drawn = box->ScreenRect();
        if (drawn.max.y <= shownBottom + 1 || drawn.min.y >= screen.max.y - 1)
            continue;
        // A row that runs on below the visible area counts as ending at its edge, so it leaves no
        // gap.
        lowestRow = std::min(lowestRow, std::max(drawn.min.y, shownBottom));
        shortestRow = std::min(shortestRow, drawn.Height());
    }
    // With no row in view lowestRow keeps its huge starting value and the check stops here.
    ASSERT_LT(lowestRow, screen.max.y) << what << " shows rows";
    // With a shortest row of 100 pixels, an empty band of up to 41.5 is accepted.
    EXPECT_LE(lowestRow - innerBottom, stripShare * shortestRow + 1.5f)
        << what << " leaves a band of " << lowestRow - innerBottom << " pixels empty below its lowest row";
}

// Compares the icon within the goods, not the whole item, with the coin. Larger goods pass;
// smaller ones fail beyond half a pixel.
void ExpectGoodsAsLargeAsCoins(SceneObject& goodsCost, SceneObject& coinCost) {
    SceneObject* const goods = goodsCost.FindDescendant("Item");
    SceneObject* const coins = coinCost.FindDescendant("Currency");
    ASSERT_TRUE(goods && goods->IsActiveInHierarchy() && coins && coins->IsActiveInHierarchy());
    const Rect drawn = RectOf(*goods->FindDescendant("Icon")).ScreenRect();
    const Rect coin = RectOf(*coins).ScreenRect();
    EXPECT_GE(drawn.Width(), coin.Width() - 0.5f) << goodsCost.Path() << ": the goods are drawn narrower than coins";
    EXPECT_GE(drawn.Height(), coin.Height() - 0.5f) << goodsCost.Path() << ": the goods are drawn lower than coins";
}

// Projects two opposite ground corners around the zone's position, 120 units apart in x and 132 in
// z. They form a proper box as long as the camera shows x to the right and z upward.
Rect IslandOnScreen(Journey& journey, const char* zone) {
    const Camera& camera = journey.GetEngine().Scenes().FindObject("MapCamera")->RequireComponent<Camera>();
    const Vec3 middle = journey.GetEngine().Scenes().FindObject(zone)->Position();
    return {Vec2(camera.WorldToScreenPoint(middle + Vec3(-60, 0, -72))),
            Vec2(camera.WorldToScreenPoint(middle + Vec3(60, 0, 60)))};
}

} // namespace tolvaris
