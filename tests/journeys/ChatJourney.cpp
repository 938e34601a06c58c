#include "engine/platform/DeviceBridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "game/chat/ChatMessagesView.h"
#include "game/chat/ChatText.h"
#include "game/chat/SpeechBubblesView.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/heroes/LocalHeroView.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectView.h"
#include "json/Json.h"
#include "sandbox/rules/Movement.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* sendCall = "Chat_SendMessage";
constexpr Id<WorldObjectInstanceBlueprint> pim{103};
constexpr double bannerSeconds = 4;

struct TwoHeroes {
    std::int64_t rook;
    std::int64_t wren;
};

/// Enters the world by the trader, with Rook to the hero's right and Wren further off to its left.
TwoHeroes MeetRookAndWren(Journey& journey) {
    journey.CreateReturningHero();
    const TwoHeroes heroes{journey.controls.AddScriptedHero("Rook"), journey.controls.AddScriptedHero("Wren")};
    journey.controls.PlaceAt(journey.heroId, pim, {-6, 0, -3});
    journey.controls.PlaceAt(heroes.rook, pim, {1, 0, -3});
    journey.controls.PlaceAt(heroes.wren, pim, {-13, 0, 1});
    journey.EnterWorld();
    journey.Wait(bannerSeconds);
    return heroes;
}

TEST(ChatText, ColoursAHeroByItsId) {
    EXPECT_EQ(ChatText::GetColorString(0), "#FFFFFFFF");
    EXPECT_EQ(ChatText::GetColorString(50'000), "#2EFFFFFF");
    EXPECT_EQ(ChatText::GetColorString(61'230), "#0053FFFF");
}

/// The collapsed lines of chat have a place of their own: in the screen's lower left quarter, by the Chat button, clear
/// of the hero (on the map, of his marker), the joystick, the HUD's buttons and the speech bubbles. In the world they
/// keep to the left half, out of the middle, where the hero is; the map has no Dance button, and sets them beside the
/// Chat button, below the island.
void ExpectLinesClearOfControls(Journey& journey) {
    const std::optional<Rect> shown = journey.WaitFor<ChatMessagesView>()->ShownRect();
    ASSERT_TRUE(shown);
    const SceneManager& scenes = journey.GetEngine().Scenes();
    const Vec2 screen = journey.GetEngine().GetPlatform().ScreenSize();
    EXPECT_LE(shown->max.y, screen.y / 2) << "the lines float up into the play area";
    if (const std::optional<Rect> hero = TooltipKeepOut::HeroOnScreen(scenes))
        EXPECT_FALSE(shown->Overlaps(*hero)) << "the hero";
    if (SceneObject* const marker = scenes.FindObject("OwnMarker"); marker && marker->IsActiveInHierarchy()) {
        const Camera& camera = scenes.FindObject("MapCamera")->RequireComponent<Camera>();
        EXPECT_FALSE(shown->Overlaps(OnScreen(RectOf(*marker->FindDescendant("Halo")), camera))) << "the hero's marker";
        EXPECT_LE(shown->max.x, screen.x * 0.6f) << "the lines reach across the map";
    } else {
        EXPECT_LE(shown->max.x, screen.x / 2) << "the lines reach into the middle of the play area";
    }
    for (const Ref<SceneObject>& bubble : journey.AllVisible("SpeechBubble/Body"))
        EXPECT_FALSE(shown->Overlaps(RectOf(*bubble).ScreenRect())) << "a speech bubble";
    for (const char* control : {"EmoteButton", "ChatButton", "Interact", "Idle_FTUE"})
        if (SceneObject* const object = journey.Visible(control))
            EXPECT_FALSE(shown->Overlaps(RectOf(*object).ScreenRect())) << control;
    for (const Ref<Joystick>& joystick : journey.GetEngine().Scenes().FindAll<Joystick>())
        EXPECT_FALSE(shown->Overlaps(joystick->RingScreenRect())) << "the joystick";
}

/// The collapsed preview's lines are read plainly: none lies in the soft edges of the window's mask, where it would
/// show half faded, like a ghost over the world.
void ExpectPreviewLinesPlain(Journey& journey) {
    RectTransform& maskRect = RectOf(journey.WaitFor("Chat/Mask"));
    const Mask& mask = maskRect.Object().RequireComponent<Mask>();
    const Rect masked = maskRect.ScreenRect();
    const float unit = masked.Height() / maskRect.Size().y;
    const Rect plain{masked.min + Vec2(0, (mask.Padding().bottom + mask.Softness().y) * unit),
                     masked.max - Vec2(0, (mask.Padding().top + mask.Softness().y) * unit)};
    const Rect lines = RectOf(journey.WaitFor("Chat/Lines"))
                           .ScreenRect()
                           .Intersection(RectOf(journey.WaitFor("Chat/Log")).ScreenRect());
    ASSERT_FALSE(lines.IsEmpty());
    EXPECT_GE(lines.min.y, plain.min.y - 1) << "the lowest line fades into the mask's lower edge";
    EXPECT_LE(lines.max.y, plain.max.y + 1) << "an older line fades into the mask's upper edge";
    EXPECT_EQ(journey.WaitFor("Chat/Log").RequireComponent<ScrollView>().EdgeFade(), 0);
    EXPECT_GT(journey.WaitFor("Chat/Log").RequireComponent<CanvasGroup>().Alpha(), 0.99f);
}

/// The collapsed preview shows the newest messages from their start, each with its time and sender: never the tail of
/// a wrapped one without them. Returns how many lines it shows.
int ExpectPreviewMessagesWhole(Journey& journey) {
    const Rect view = RectOf(journey.WaitFor("Chat/Log")).ScreenRect();
    const Rect text = RectOf(journey.WaitFor("Chat/Lines")).ScreenRect();
    Label& label = journey.WaitFor("Chat/Lines").RequireComponent<Label>();
    const float spacing = label.LineSpacing() * view.Width() / RectOf(journey.WaitFor("Chat/Log")).Size().x;
    const std::vector<std::string> lines = label.SetLines();
    const auto first = static_cast<std::size_t>(std::lround((text.max.y - view.max.y) / spacing));
    const auto shown = static_cast<int>(std::lround(view.Height() / spacing));
    EXPECT_GT(shown, 0) << "the preview shows no line";
    if (first >= lines.size()) {
        ADD_FAILURE() << "the preview is scrolled past the log";
        return shown;
    }
    EXPECT_TRUE(first == 0 || lines[first - 1].ends_with('\n'))
        << "the preview starts inside a message, at \"" << lines[first] << "\"";
    EXPECT_THAT(lines[first], StartsWith("[")) << "the preview's first line has no time";
    return shown;
}

/// The collapsed preview's lines lie on a dark plate, which the world or the map does not show through much, and which
/// reaches no farther than the lines' own width.
void ExpectPreviewLinesBacked(Journey& journey) {
    const std::optional<Rect> shown = journey.WaitFor<ChatMessagesView>()->ShownRect();
    ASSERT_TRUE(shown);
    SceneObject* const plate = journey.Visible("Chat/PreviewBacking");
    ASSERT_TRUE(plate) << "the lines have no backing";
    const Rect backing = RectOf(*plate).ScreenRect();
    Label& lines = journey.WaitFor("Chat/Lines").RequireComponent<Label>();
    const float unit = backing.Height() / std::max(RectOf(*plate).Size().y, 1.0f);
    // The lines are set flush left in the rectangle that is shown, the preview's newest ones or the head of a long one.
    const float spacing = lines.LineSpacing() * unit;
    const Rect text = RectOf(journey.WaitFor("Chat/Lines")).ScreenRect();
    const auto below = static_cast<int>(std::lround((shown->min.y - text.min.y) / spacing));
    const auto count = static_cast<int>(std::lround(shown->Height() / spacing));
    const Rect inked{shown->min, {shown->min.x + lines.LastLinesSize(count, below).x * unit, shown->max.y}};
    EXPECT_TRUE(backing.Intersection(inked) == inked) << "a line runs off its backing";
    EXPECT_LE(backing.Width(), inked.Width() + 60 * unit) << "wider than the lines";
    const float opacity =
        plate->RequireComponent<Image>().GetColor().a * plate->RequireComponent<CanvasGroup>().Alpha();
    EXPECT_GT(opacity, 0.5f) << "the world shows through the backing";
}

/// The screen as it is drawn now.
Bitmap Screenshot(Journey& journey) {
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    return rendering.Device().ReadScreen();
}

/// How much brighter than what lies behind them letters are drawn within a part of the screen, from 0 to 1: the
/// brightest pixel's luminance less the darkest's.
float InkWithin(const Bitmap& screen, const Rect& part) {
    float darkest = 1, brightest = 0;
    const int left = std::max(0, static_cast<int>(std::ceil(part.min.x)));
    const int right = std::min(screen.width, static_cast<int>(part.max.x));
    const int bottom = std::max(0, static_cast<int>(std::ceil(part.min.y)));
    const int top = std::min(screen.height, static_cast<int>(part.max.y));
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x) {
            const Color32 pixel = screen.At(x, y);
            const float luminance = (0.299f * pixel.r + 0.587f * pixel.g + 0.114f * pixel.b) / 255;
            darkest = std::min(darkest, luminance);
            brightest = std::max(brightest, luminance);
        }
    return std::max(brightest - darkest, 0.0f);
}

/// The lower half of a label's letters, the side toward a list's lower edge.
float InkOfLowerHalf(const Bitmap& screen, Label& label) {
    const Rect letters = LettersOnScreen(label);
    return InkWithin(screen, {letters.min, {letters.max.x, letters.Center().y}});
}

TEST_F(Journey, Chat) {
    needsPixels = true;
    const std::string hostile = "</noparse><size=900%>big</color> 🐉";
    CreateReturningHero();
    const auto rook = controls.AddScriptedHero("Rook", HeroClass::Mage);
    controls.PlaceAt(heroId, pim, {-6, 0, -3});
    controls.PlaceAt(rook, pim, {-4, 0, -1});
    controls.Say(rook, "Anyone here?");
    EnterWorld();
    WaitForText("Rook: Anyone here?");
    EXPECT_FALSE(Visible("SpeechBubble/Text"));
    Wait(bannerSeconds);

    controls.Say(rook, hostile, true);
    WaitFor("SpeechBubble/Text");
    EXPECT_EQ(TextOf("SpeechBubble/Text"), hostile);
    EXPECT_THAT(TextOf("Chat/Lines"), EndsWith("] Rook: " + hostile));
    Shot("chat-preview", 1);
    ExpectLinesClearOfControls(*this);
    ExpectPreviewLinesPlain(*this);
    ExpectPreviewLinesBacked(*this);
    EXPECT_FALSE(CanTap("Chat/Lines"));
    const Mask& mask = WaitFor("Chat/Mask").RequireComponent<Mask>();
    EXPECT_EQ(mask.Padding().top, 250);
    Wait(10);
    EXPECT_EQ(mask.Padding().top, 450);
    EXPECT_LT(WaitFor("Chat/Log").RequireComponent<CanvasGroup>().Alpha(), 0.01f) << "no trace of a line stays";
    EXPECT_LT(WaitFor("Chat/PreviewBacking").RequireComponent<CanvasGroup>().Alpha(), 0.01f) << "nor of its backing";
    EXPECT_FALSE(WaitFor<ChatMessagesView>()->ShownRect()) << "the closed preview keeps the world covered";
    EXPECT_FALSE(Visible("SpeechBubble/Text"));

    Tap("ChatButton");
    Tap("Chat/Input");
    const TextField& input = WaitFor("Chat/Input").RequireComponent<TextField>();
    Type("   ");
    PressKey(Key::Enter);
    Type("Well met!\n");
    WaitForCall(sendCall);
    WaitFor("SpeechBubble/Text");
    Type("never sent");
    Tap("Chat/ZoneTab");
    Tap("Chat/Mode");
    EXPECT_EQ(input.Text(), "");
    EXPECT_EQ(input.Placeholder(), "Zone Message...");
    Tap("Chat/Input");
    Type("Hello, zone");
    PressKey(Key::Enter);
    Wait(1);
    const auto sent = faults.Received(sendCall);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_THAT(Json::Serialize(sent[0].arguments), HasSubstr("\"isNearby\":true"));
    EXPECT_THAT(Json::Serialize(sent[1].arguments), HasSubstr("\"isNearby\":false"));
    EXPECT_THAT(TextOf("Chat/Lines"), ContainsRegex("🐉\n.[0-9:]{5}. Maren: Well met!\n.{8}Maren: Hello, zone$"));
    controls.Say(rook, std::string(200, 'W'));
    Shot("chat", 1);
    // The open window covers the lower part of the screen: the picture slides up until the hero stands whole above
    // it, down to his boots.
    {
        const std::optional<Rect> window = WaitFor<ChatMessagesView>()->OpenWindowRect();
        ASSERT_TRUE(window);
        const Vec3 feet = Camera::Main(GetEngine().Scenes())->WorldToScreenPoint(HeroPosition());
        EXPECT_GE(feet.y, window->max.y) << "the open chat window cuts the hero's boots";
    }
    // What lies under the open log, such as the round talk button of a narrow phone, does not show through it.
    EXPECT_GE(WaitFor("Chat/Window/Background").RequireComponent<Image>().GetColor().a, 0.999f)
        << "the open log lets the world's buttons show through";
    // The name of the one the hero would talk to stands apart from the bubbles, lest the two read as one line.
    {
        const float unit = Canvas::ScaleFor(GetEngine().GetPlatform().ScreenSize());
        std::vector<Rect> bubbles;
        WaitFor<SpeechBubblesView>()->AddShownTo(bubbles);
        EXPECT_EQ(bubbles.size(), 2u);
        int names = 0;
        for (const auto& plate : GetEngine().Scenes().FindAll<WorldObjectInterfaceView>())
            if (const std::optional<Rect> name = plate->ShownRect();
                name && plate->IsFocused() && plate->Object().RequireComponent<CanvasGroup>().Alpha() > 0.5f) {
                ++names;
                const Rect apart{name->min - 20 * unit, name->max + 20 * unit};
                for (const Rect& bubble : bubbles)
                    EXPECT_FALSE(apart.Overlaps(bubble)) << "a bubble butts against the name";
            }
        EXPECT_EQ(names, 1) << "the name of the one the hero would talk to shows";
    }
    // Scrolled to the newest, the open log starts below its tabs with a whole line, not the lower half of one.
    {
        const Rect view = RectOf(WaitFor("Chat/Log")).ScreenRect();
        const Rect lines = RectOf(WaitFor("Chat/Lines")).ScreenRect();
        const Label& label = WaitFor("Chat/Lines").RequireComponent<Label>();
        const float spacing = label.LineSpacing() * view.Height() / RectOf(WaitFor("Chat/Log")).Size().y;
        const float hidden = (lines.max.y - view.max.y) / spacing;
        EXPECT_GT(hidden, 0.5f) << "the log is long enough to scroll";
        EXPECT_NEAR(hidden, std::round(hidden), 0.05f) << "the top line is cut by the edge of the log";
        EXPECT_LE(view.max.y, RectOf(WaitFor("Chat/ZoneTab")).ScreenRect().min.y);
        // More lies above: the top line fades toward the edge, plainly, yet is drawn whole, its letters still
        // standing out at their upper side, so that it reads as the log going on rather than as a line cut off.
        const Bitmap screen = Screenshot(*this);
        const Rect letters = LettersOnScreen(WaitFor("Chat/Lines").RequireComponent<Label>());
        const auto line = [&](float top) { return Rect{{letters.min.x, top - spacing}, {letters.max.x, top}}; };
        const Rect newest = line(letters.min.y + spacing), oldest = line(view.max.y);
        const auto upperHalf = [](const Rect& of) { return Rect{{of.min.x, of.Center().y}, of.max}; };
        const float full = InkWithin(screen, newest), faded = InkWithin(screen, oldest);
        EXPECT_LE(faded, 0.75f * full) << "the log's top line does not fade, as if nothing lay above it";
        EXPECT_GE(InkWithin(screen, upperHalf(oldest)), 0.25f * InkWithin(screen, upperHalf(newest)))
            << "the log's top line fades out as if cut off";
    }

    DeviceBridge& device = GetEngine().GetPlatform().Bridge();
    RectTransform& window = RectOf(WaitFor("Chat/Window"));
    const float restingHeight = window.ScreenRect().min.y;
    device.SetKeyboardHeight(400);
    Wait(0.1);
    EXPECT_NEAR(window.ScreenRect().min.y, 400, 1);
    device.SetKeyboardHeight(0);
    Wait(0.7);
    EXPECT_NEAR(window.ScreenRect().min.y, restingHeight, 1);

    Tap("HubButton");
    WaitForScene(SceneName::Hub);
    EXPECT_FALSE(Visible("Chat/Input"));
    Tap("WorldButton");
    Tap("Globe_FTUE");
    WaitForScene(SceneName::WorldMap);
    Tap("Chat/Input");
    Type("Over here\n");
    Tap("ChatButton");
    WaitUntilGone("Chat/Input");
    Await("the bubble", [&] { return Visible("MapBubbles/Text") != nullptr; });
    Shot("chat-map");
    ExpectLinesClearOfControls(*this);
    ExpectPreviewLinesBacked(*this);
    // Rook's long line, older than the hero's, would wrap past the preview's three lines: only the hero's is shown.
    EXPECT_EQ(ExpectPreviewMessagesWhole(*this), 1);
    {
        const Rect island = IslandOnScreen(*this, "Vale");
        EXPECT_FALSE(WaitFor<ChatMessagesView>()->ShownRect()->Overlaps({island.min + 1.0f, island.max - 1.0f}))
            << "a line lies over the island";
    }
    // The map's names give way to the lines of chat that come up over them: the map is drawn down until one does.
    const Camera& camera = GetEngine().Scenes().FindObject("MapCamera")->RequireComponent<Camera>();
    // The names that the lines' place, or the given one, covers, each with how clearly it is drawn.
    const auto namesUnder = [&](const Rect& under) {
        std::vector<std::pair<std::string, float>> names;
        for (const auto& label : GetEngine().Scenes().FindAll<Label>()) {
            const auto* const group = label->Object().GetComponentInParent<CanvasGroup>();
            if (!label->ShownText().empty() && group && label->Object().GetComponentInParent<Canvas>()->IsInWorld() &&
                OnScreen(RectOf(*label), camera).Overlaps(under))
                names.emplace_back(label->ShownText(), group->Alpha());
        }
        return names;
    };
    // The nearest name on the map is drawn toward the place, a little a frame, until a name comes under it, and is let
    // go there; returns that place. No name can pass over the place between two frames, nor far beyond it as the map
    // coasts on, at any size.
    const auto nameUnder = [&](std::optional<Rect> place, const auto& expectName) {
        const auto shown = [&] { return place ? place : WaitFor<ChatMessagesView>()->ShownRect(); };
        std::optional<Rect> under = shown();
        if (!under) {
            ADD_FAILURE() << "no lines are seen";
            return Rect{};
        }
        // Of the names that the map writes, neither the hero's own, which his marker carries, nor one so near his
        // marker that the lines would cover both, as they never do.
        SceneObject* const own = GetEngine().Scenes().FindObject("OwnMarker");
        const auto nearestName = [&] {
            const std::optional<Vec2> hero =
                own ? std::optional(OnScreen(RectOf(*own->FindDescendant("Halo")), camera).Center()) : std::nullopt;
            std::optional<Vec2> nearest;
            for (const auto& label : GetEngine().Scenes().FindAll<Label>())
                if (!label->ShownText().empty() && label->Object().IsActiveInHierarchy() &&
                    label->Object().GetComponentInParent<Canvas>()->IsInWorld() &&
                    !(own && label->Object().IsWithin(*own)))
                    if (const Vec2 at = OnScreen(RectOf(*label), camera).Center();
                        (!hero || glm::distance(at, *hero) > glm::length(under->Size())) &&
                        (!nearest || glm::distance(at, under->Center()) < glm::distance(*nearest, under->Center())))
                        nearest = at;
            return nearest;
        };
        Press("MapTouchArea");
        const Vec2 grip = Finger();
        const float step = under->Height() / 16;
        for (float moved = 0; moved < 2 * camera.PixelSize().y && namesUnder(*under).empty(); moved += step) {
            const std::optional<Vec2> name = nearestName();
            if (!name || glm::distance(*name, under->Center()) < 1)
                break;
            const Vec2 toward = under->Center() - *name;
            const Vec2 next = Finger() + toward * (std::min(step, glm::length(toward)) / glm::length(toward));
            if (glm::distance(next, grip) <= camera.PixelSize().y / 3) {
                MoveFinger(next);
                continue;
            }
            // The finger is held while the map slows down under it, and takes hold of it again where it began.
            for (int frame = 0; frame < 20 && namesUnder(*under).empty(); ++frame)
                Frame();
            Lift();
            Press("MapTouchArea");
        }
        Lift();
        // Until it stands still, and the names under the place have given way.
        Wait(0.6);
        under = shown();
        if (!under) {
            ADD_FAILURE() << "the lines are gone before a name comes under them";
            return Rect{};
        }
        const auto names = namesUnder(*under);
        EXPECT_FALSE(names.empty()) << "a name comes under the lines";
        for (const auto& [name, alpha] : names)
            expectName(name, alpha);
        if (!place)
            ExpectLinesClearOfControls(*this);
        return *under;
    };
    const Rect lines =
        nameUnder(std::nullopt, [](const std::string& name, float alpha) { EXPECT_LT(alpha, 0.05f) << name; });
    // Once the preview has faded out, the names that come under its place are read.
    Wait(10);
    nameUnder(lines, [](const std::string& name, float alpha) {
        EXPECT_GT(alpha, 0.95f) << name << " stays hidden under the closed preview";
    });
    // A newest line too long for the preview shows from its start, as far as the preview reaches, where it ends with an
    // ellipsis: the rest of it is not hidden below the preview's edge. The open window shows all of it.
    controls.Say(rook, std::string(200, 'W'), true);
    Await("the long line", [&] { return WaitFor<ChatMessagesView>()->PreviewRect().has_value(); });
    Wait(0.5);
    EXPECT_EQ(ExpectPreviewMessagesWhole(*this), 3);
    ExpectPreviewLinesBacked(*this);
    {
        Label& lines = WaitFor("Chat/Lines").RequireComponent<Label>();
        EXPECT_EQ(lines.SetLines().size(), 3u) << "the long line runs on out of sight below the preview";
        EXPECT_EQ(lines.MaxLines(), 3) << "the long line is cut without an ellipsis";
        Tap("ChatButton");
        EXPECT_THAT(TextOf("Chat/Lines"), ContainsRegex("Over here\n.{8}Rook: W{200}$"));
        EXPECT_EQ(lines.MaxLines(), 0);
    }

    Restart();
    Tap("ChatButton");
    EXPECT_EQ(WaitFor("Chat/Input").RequireComponent<TextField>().Placeholder(), "Zone Message...");
}

/// Every character that is drawn on the screen, where it is drawn, in pixels, but the one who speaks.
std::vector<std::pair<const SceneObject*, Rect>> OthersDrawn(Journey& journey, const SceneObject& speaker) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    std::vector<const SceneObject*> characters;
    for (const Ref<HeroView>& hero : scenes.FindAll<HeroView>())
        characters.push_back(&hero->Object());
    for (const Ref<LocalHeroView>& hero : scenes.FindAll<LocalHeroView>())
        characters.push_back(&hero->Object());
    for (const Ref<WorldObjectView>& object : scenes.FindAll<WorldObjectView>())
        characters.push_back(&object->Object());
    std::vector<std::pair<const SceneObject*, Rect>> drawn;
    for (const SceneObject* character : characters) {
        if (!character->IsActiveInHierarchy() || speaker.IsWithin(*character) || character->IsWithin(speaker))
            continue;
        const Rect rect = DrawnOnScreen(camera, *character);
        if (!rect.IsEmpty() && rect.Width() >= 1 && rect.Height() >= 1)
            drawn.emplace_back(character, rect);
    }
    return drawn;
}

/// The plates' lines that show, where their text is drawn, in pixels.
std::vector<std::pair<std::string, Rect>> PlateTexts(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    SceneObject* const plates = scenes.FindObject("NamePlates");
    std::vector<std::pair<std::string, Rect>> texts;
    for (Label* label : scenes.FindAll<Label>()) {
        const auto* const group = label->Object().GetComponentInParent<CanvasGroup>();
        if (!plates || !label->Object().IsWithin(*plates) || label->ShownText().empty() ||
            !label->Object().IsActiveInHierarchy() || !group || group->Alpha() < 0.05f)
            continue;
        RectTransform& rect = RectOf(*label);
        const Rect shown = rect.ScreenRect();
        const float half = 0.5f * std::min(label->PreferredWidth(), rect.Size().x) * shown.Width() / rect.Size().x;
        texts.emplace_back(label->ShownText(),
                           Rect{{shown.Center().x - half, shown.min.y}, {shown.Center().x + half, shown.max.y}});
    }
    return texts;
}

/// Where someone drawn at `drawn` is told, in pixels: the top of the name over his head, where one shows, or else the
/// top of his head.
Vec2 HeadOrNameOver(Journey& journey, const Rect& drawn) {
    Vec2 top(drawn.Center().x, drawn.max.y);
    for (const auto& [name, text] : PlateTexts(journey))
        if (text.Center().x >= drawn.min.x && text.Center().x <= drawn.max.x &&
            text.min.y >= top.y - drawn.Height() / 3 && text.min.y <= top.y + drawn.Height() / 2)
            top = {top.x, std::max(top.y, text.max.y)};
    return top;
}

/// A bubble reads as its speaker's. For one on the screen, its tail comes out of the straight part of the body's lower
/// edge, clear of the round corners, where it would read as a blunt square, and narrows to a point at the point over
/// his head, or just under the body where the body sits over him; on its way it crosses nobody else's head. For one
/// past the screen's side, the body is held at that side with its tail pointing out at it, and stands over nobody
/// else's head: pointing down there, it would point at whoever stands under it.
/// Gives whether the tail points down at the speaker.
bool ExpectTailPointsAtTheHero(Journey& journey, SceneObject& body, float screenWidth, std::string_view where) {
    RectTransform& rect = RectOf(body);
    const Rect box = rect.ScreenRect();
    const float unit = box.Width() / rect.Size().x;
    const float corner = body.RequireComponent<Image>().Radius() * unit;
    SceneObject& tail = *body.Parent()->FindChild("Tail");
    const Vec2 speaker(body.Parent()->Parent()->Position());
    // Just past the side, or just within it, either may hold: a speaker walking by it does not make the bubble jump.
    const float band = 24 * unit;
    const bool past = speaker.x < -band || speaker.x > screenWidth + band;
    const bool within = speaker.x > band && speaker.x < screenWidth - band;
    const SceneObject& speakerObject = *body.Parent()->Parent()->RequireComponent<SpeechBubbleView>().Speaker();
    const auto others = OthersDrawn(journey, speakerObject);
    const auto describe = [](const Rect& r) {
        return fmt::format("{}..{}, {}..{}", r.min.x, r.max.x, r.min.y, r.max.y);
    };
    // Where someone else is drawn, or just over his head, a line reads as his.
    const auto nearOther = [&](const Rect& drawn, float headroom) {
        return Rect{{drawn.min.x - 2 * unit, drawn.min.y},
                    {drawn.max.x + 2 * unit, drawn.max.y + headroom * drawn.Height()}};
    };
    const auto headOf = [](const Rect& drawn) {
        return Rect{{drawn.min.x, drawn.max.y - drawn.Height() / 3}, drawn.max};
    };
    EXPECT_TRUE(tail.IsActiveInHierarchy() || !(past || within))
        << where << ": no tail for a speaker at " << speaker.x << ", " << speaker.y << ", its body at "
        << describe(box);
    if (past) {
        // A body held at the side, whose tail cannot reach its speaker, stands over nobody, nor floats straight over
        // his head.
        for (const auto& [other, drawn] : others)
            EXPECT_FALSE(nearOther(drawn, 0.5f).Overlaps(box))
                << where << ": the bubble held at the side stands over " << other->Path() << " drawn at "
                << describe(drawn) << ", its body at " << describe(box);
        const bool right = speaker.x > screenWidth;
        EXPECT_LE(right ? screenWidth - box.max.x : box.min.x, 60 * unit)
            << where << ": the bubble of a speaker past the side is not held at that side, its body at "
            << describe(box);
    }
    const std::optional<std::array<Vec2, 3>> corners =
        tail.IsActiveInHierarchy() ? std::optional(tail.RequireComponent<Arrowhead>().ScreenCorners()) : std::nullopt;
    // In view, a body that lies over someone else's head nearer to his than to its own speaker's (or the name over
    // it), measured from the middle of its lower edge, reads as his unless its tail reaches down to its own speaker.
    const Rect own = past ? Rect{} : DrawnOnScreen(*Camera::Main(journey.GetEngine().Scenes()), speakerObject);
    const Vec2 ownHead = past ? Vec2(0) : HeadOrNameOver(journey, own);
    bool overAnother = false;
    if (!past) {
        if (within)
            EXPECT_FALSE(headOf(own).Overlaps(box)) << where << ": the bubble hides its speaker's head drawn at "
                                                    << describe(own) << ", its body at " << describe(box);
        const Vec2 from(box.Center().x, box.min.y);
        for (const auto& [other, drawn] : others) {
            const Vec2 otherHead(drawn.Center().x, drawn.max.y);
            if (!nearOther(drawn, 0.75f).Overlaps(box) || glm::distance(from, otherHead) > glm::distance(from, ownHead))
                continue;
            overAnother = true;
            if (!corners || glm::distance((*corners)[2], ownHead) > 30 * unit)
                ADD_FAILURE() << where << ": the bubble over " << other->Path() << " drawn at " << describe(drawn)
                              << " reads as his, its body at " << describe(box) << ", its speaker drawn at "
                              << describe(own)
                              << (corners
                                      ? fmt::format(", its tail's point at {}, {}", (*corners)[2].x, (*corners)[2].y)
                                      : std::string(", with no tail"));
        }
    }
    if (!corners)
        return false;
    const auto [left, right, point] = *corners;
    if (past) {
        // Out of the middle of the side nearest him, pointing out at the screen's side, and ending on the screen.
        const bool toTheRight = speaker.x > screenWidth;
        const float side = toTheRight ? box.max.x : box.min.x;
        for (const Vec2& end : {left, right}) {
            EXPECT_NEAR(end.x, side, 1) << where << ": the tail of a bubble held at the side leaves it elsewhere";
            EXPECT_GT(end.y, box.min.y) << where << ": the tail of a bubble held at the side leaves it below";
            EXPECT_LT(end.y, box.max.y) << where << ": the tail of a bubble held at the side leaves it above";
        }
        EXPECT_GE((toTheRight ? point.x - side : side - point.x), 10 * unit)
            << where << ": the tail of a bubble held at the side does not point out at it";
        EXPECT_NEAR(point.y, box.Center().y, 1) << where << ": the tail of a bubble held at the side points aslant";
        EXPECT_GE(point.x, 0) << where << ": the tail runs off the screen";
        EXPECT_LE(point.x, screenWidth) << where << ": the tail runs off the screen";
        return false;
    }
    EXPECT_GE(left.x, box.min.x + corner - 1) << where << ": the tail starts in the body's round corner";
    EXPECT_LE(right.x, box.max.x - corner + 1) << where << ": the tail ends in the body's round corner";
    for (const Vec2& end : {left, right})
        EXPECT_NEAR(end.y, box.min.y, 1) << where << ": the tail leaves the body's lower edge";
    if (!within)
        return false;
    // Its point and both its sides stay off everyone else's head, and off the space just over it.
    for (const auto& [other, drawn] : others) {
        const Rect head = headOf(drawn);
        const Rect near = nearOther(drawn, 0.25f);
        EXPECT_FALSE(near.Contains(point)) << where << ": the tail points at " << other->Path() << " drawn at "
                                           << describe(drawn) << ", its point at " << point.x << ", " << point.y;
        for (const Vec2& end : {left, right})
            for (int step = 1; step < 10; ++step)
                if (const Vec2 on = glm::mix(end, point, static_cast<float>(step) / 10); head.Contains(on)) {
                    ADD_FAILURE() << where << ": the tail crosses the head of " << other->Path() << " drawn at "
                                  << describe(drawn) << ", at " << on.x << ", " << on.y;
                    break;
                }
    }
    const float base = right.x - left.x, depth = box.min.y - point.y, middle = (left.x + right.x) / 2;
    const float length = RectOf(tail).Size().y * unit;
    EXPECT_GE(depth, 10 * unit) << where << ": the tail is a stub";
    EXPECT_GE(depth, base / 3) << where << ": the tail is too flat to point";
    // Leaning further aside than it reaches down, beyond a little, it would lie flat along the body; reaching down
    // across the bubbles its body made way for, it would point at someone else.
    EXPECT_LE(std::abs(point.x - middle), 40 * unit + depth + 1) << where << ": the tail lies flat";
    EXPECT_LE(depth, 12.3f * length) << where << ": the tail reaches down too far to be told as a tail";
    // Reaching down across other bubbles, it would point at whoever they belong to.
    for (const Ref<SceneObject>& otherBody : journey.AllVisible("SpeechBubble/Body")) {
        if (otherBody.Get() == &body)
            continue;
        const Rect other = RectOf(*otherBody).ScreenRect();
        for (const Vec2& end : {left, right})
            for (int step = 1; step < 10; ++step)
                if (const Vec2 on = glm::mix(end, point, static_cast<float>(step) / 10); other.Contains(on)) {
                    ADD_FAILURE() << where << ": the tail crosses the bubble at " << describe(other);
                    break;
                }
    }
    // It reaches him: its point is at the point over his head, or just over his name where that has risen over the
    // point, or at his head or his name where the body lies over another's,
    // or, where the body sits over him, straight under the body's edge above him.
    if (overAnother)
        EXPECT_LE(glm::distance(point, ownHead), 30 * unit) << where << ": the tail stops short of its speaker's head";
    else if (box.min.y > speaker.y + 1)
        EXPECT_TRUE(
            glm::distance(point, speaker) <= 2 * unit ||
            (std::abs(point.x - speaker.x) <= 2 * unit && point.y > speaker.y && point.y <= ownHead.y + 8 * unit))
            << where << ": the tail stops short of its speaker at " << speaker.x << ", " << speaker.y
            << ", its point at " << point.x << ", " << point.y;
    else
        EXPECT_NEAR(point.x, speaker.x, 2 * unit) << where << ": the tail points beside its speaker under the body";
    return true;
}

/// Each bubble's box stays on the screen, off the HUD's buttons, the other boxes and the name plates, its tail at its
/// speaker. Gives how many bubbles show a tail.
int ExpectBubblesClear(Journey& journey, std::string_view where) {
    std::vector<Rect> hud;
    for (const char* button : {"Globe_FTUE", "Idle_FTUE", "EmoteButton", "ChatButton", "Area", "Interact"})
        if (const SceneObject* const shown = journey.Visible(button))
            hud.push_back(RectOf(*shown).ScreenRect());
    const Vec2 screen = journey.GetEngine().GetPlatform().ScreenSize();
    std::vector<Rect> bodies;
    int tails = 0;
    for (const Ref<SceneObject>& box : journey.AllVisible("SpeechBubble/Body")) {
        const Rect body = RectOf(*box).ScreenRect();
        // A long line wraps in a box of its own width, and no two boxes lie on each other.
        EXPECT_LE(body.Width(), screen.x / 2) << where << ": a bubble across the screen";
        for (const Rect& other : bodies)
            EXPECT_FALSE(body.Overlaps(other)) << where << ": a bubble on another";
        bodies.push_back(body);
        EXPECT_GE(body.min.x, 0) << where;
        EXPECT_LE(body.max.x, screen.x) << where;
        tails += ExpectTailPointsAtTheHero(journey, *box, screen.x, where) ? 1 : 0;
        for (const Rect& button : hud)
            EXPECT_FALSE(body.Overlaps(button)) << where << ": a bubble on the HUD";
        // Nor does the tail lie on a name: it is as solid as the body it hangs from.
        SceneObject& tail = *box->Parent()->FindChild("Tail");
        const std::optional<std::array<Vec2, 3>> corners =
            tail.IsActiveInHierarchy() ? std::optional(tail.RequireComponent<Arrowhead>().ScreenCorners())
                                       : std::nullopt;
        for (const auto& [name, text] : PlateTexts(journey)) {
            EXPECT_FALSE(body.Overlaps(text)) << where << ": \"" << name << "\" under a bubble";
            if (!corners)
                continue;
            const auto [left, right, point] = *corners;
            for (const Vec2& end : {left, right})
                for (int step = 0; step <= 10; ++step)
                    if (const Vec2 on = glm::mix(end, point, static_cast<float>(step) / 10); text.Contains(on)) {
                        ADD_FAILURE() << where << ": \"" << name << "\" under a bubble's tail, at " << on.x << ", "
                                      << on.y;
                        break;
                    }
        }
    }
    return tails;
}

/// Rook, Wren and the hero speak, Wren and Rook at the sides of the screen or past them, Rook with a long line.
void SayAtTheEdge(Journey& journey, const TwoHeroes& heroes) {
    journey.controls.Say(heroes.rook, std::string(200, 'W'));
    journey.controls.Say(heroes.wren, "Wait for me at the well!");
    journey.controls.Say(journey.heroId, "Hello, zone");
    journey.Await("the bubbles", [&] { return journey.AllVisible("SpeechBubble/Body").size() == 3; });
    journey.Wait(1);
}

/// A journey of its own, for a test that plays several.
class Trip final : public Journey {
public:
    void TestBody() override {}
};

// Heroes at the side of the screen, and past it, say something long: each bubble's box stays on the screen, with a
// tail at its speaker, or none for one past the side.
// They keep off the HUD's buttons, and the name plates under them make way.
TEST_F(Journey, BubblesAtTheEdgeStayOnTheScreen) {
    windowSize = {540, 960};
    const TwoHeroes heroes = MeetRookAndWren(*this);
    SayAtTheEdge(*this, heroes);
    Shot("bubbles-at-the-edge", 0);
    ExpectLinesClearOfControls(*this);
    ExpectPreviewLinesPlain(*this);
    ExpectBubblesClear(*this, "at the edge");

    // Rook steps up close, ahead and to the right, where his bubble comes up by the buttons at the right.
    controls.PlaceAt(heroes.rook, pim, {-4, 0, -1});
    server.realm.pushed.Raise({sandbox::GetHeroMovement(server.realm, controls.Hero(heroes.rook))});
    Wait(1);
    controls.Say(heroes.rook, std::string(200, 'W'));
    Wait(1);
    EXPECT_GE(ExpectBubblesClear(*this, "close by"), 2) << "Rook's bubble close by, or the hero's, points at nobody";

    // Taller and wider windows show more of the square, where Wren and Rook stand further past the sides or within
    // them.
    Quit();
    StopListening();
    for (const std::pair<int, int> size : {std::pair(1080, 2400), std::pair(1536, 2048)}) {
        const std::string where = fmt::format("at the edge of {}x{}", size.first, size.second);
        Trip trip;
        trip.windowSize = size;
        SayAtTheEdge(trip, MeetRookAndWren(trip));
        trip.Shot(fmt::format("bubbles-at-the-edge-{}x{}", size.first, size.second), 0);
        ExpectBubblesClear(trip, where);
        trip.Quit();
    }
}

// Wren walks out past the screen's side and back in small steps, while her bubble shakes with a new line: her tail
// turns from pointing down at her to pointing out at the side and back once, neither blinking between the two as she
// goes nor as the bubble shakes, and the bubble glides between its places.
TEST_F(Journey, ABubbleTailDoesNotBlinkAtTheEdge) {
    windowSize = {540, 960};
    const TwoHeroes heroes = MeetRookAndWren(*this);
    controls.Say(heroes.wren, "Wait for me at the well!");
    Await("the bubble", [&] { return AllVisible("SpeechBubble/Body").size() == 1; });
    Wait(1);
    controls.Say(heroes.wren, "Wait!");
    const float width = GetEngine().GetPlatform().ScreenSize().x;
    int turnedOut = 0, turnedDown = 0;
    bool wasDown = true, wasIn = false, wasOut = false;
    // Where the body is drawn from the point it follows, less the shake; and the most it moved from there in a step.
    std::optional<Vec2> wasAt;
    float leap = 0;
    const auto step = [&](float x) {
        controls.PlaceAt(heroes.wren, pim, {x, 0, 1});
        server.realm.pushed.Raise({sandbox::GetHeroMovement(server.realm, controls.Hero(heroes.wren))});
        Wait(0.05f);
        const std::vector<Ref<SceneObject>> bodies = AllVisible("SpeechBubble/Body");
        ASSERT_EQ(bodies.size(), 1u) << "at " << x;
        const SceneObject& bubble = *bodies[0]->Parent();
        const float speaker = bubble.Parent()->Position().x;
        (speaker < 0 || speaker > width ? wasOut : wasIn) = true;
        // Down at her from the lower edge while she is on the screen, out at the side while she is past it.
        const SceneObject& tail = *bubble.FindChild("Tail");
        const Rect box = RectOf(*bodies[0]).ScreenRect();
        const bool isDown = tail.IsActiveInHierarchy() &&
                            std::abs(tail.RequireComponent<Arrowhead>().ScreenCorners()[0].y - box.min.y) <= 1;
        turnedOut += wasDown && !isDown ? 1 : 0;
        turnedDown += !wasDown && isDown ? 1 : 0;
        wasDown = isDown;
        const Vec2 at = (box.min - Vec2(bubble.Position())) / (box.Width() / RectOf(*bodies[0]).Size().x);
        if (wasAt)
            leap = std::max(leap, glm::distance(at, *wasAt));
        wasAt = at;
    };
    for (int tenth = 0; tenth <= 40; ++tenth)
        step(-10 - 0.1f * static_cast<float>(tenth));
    for (int tenth = 40; tenth >= 0; --tenth)
        step(-10 - 0.1f * static_cast<float>(tenth));
    ASSERT_TRUE(wasIn && wasOut) << "she never crossed the side";
    EXPECT_LE(turnedOut, 1) << "the tail turned out at the side and back";
    EXPECT_LE(turnedDown, 1) << "the tail turned out at the side and back";
    // Going to the side and back, or elsewhere, it glides rather than leaps.
    EXPECT_LE(leap, 40) << "the bubble leapt, in units a step";
}

TEST_F(Journey, ABubbleGoesWithItsHero) {
    constexpr Id<AreaBlueprint> camp{30};
    const auto [rook, wren] = MeetRookAndWren(*this);
    const auto bubbles = [&] { return GetEngine().Scenes().FindObject("SpeechBubbles")->Children().size(); };

    controls.Say(rook, "Off to the highlands");
    controls.Say(wren, "Safe travels");
    Await("both bubbles", [&] { return AllVisible("SpeechBubble/Body").size() == 2; });
    EXPECT_EQ(bubbles(), 2u);
    // Those in the vale hear that Rook is in the highlands now, as they do of a hero who walks through the portal.
    controls.Place(rook, camp, {3, 0, -30});
    server.realm.pushed.Raise({sandbox::GetHeroMovement(server.realm, controls.Hero(rook))});
    Await("the bubble of the hero who left", [&] { return bubbles() == 1; });
    Wait(10);
    EXPECT_EQ(bubbles(), 1u) << "Wren's stays, between lines too";
}

TEST_F(Journey, ChatFollowsTheHeroToAnotherZone) {
    constexpr Id<AreaBlueprint> pass{22}, camp{30};
    CreateReturningHero();
    const auto rook = controls.AddScriptedHero("Rook");
    const auto wren = controls.AddScriptedHero("Wren");
    controls.Place(heroId, pass, {0, 0, 37.5f});
    controls.PlaceAt(rook, pim);
    controls.Place(wren, camp, {3, 0, -30});
    controls.Say(rook, "In the vale");
    controls.Say(wren, "In the highlands");
    EnterWorld();
    WaitForText("In the vale");
    Wait(2);
    Steer("the portal", [&] { return Sees("In the vale") ? std::optional(Vec2(0, 1)) : std::nullopt; });
    WaitForText("In the highlands");
    Wait(5);
    controls.Say(wren, "Welcome");
    WaitFor("SpeechBubble/Text");
    EXPECT_THAT(TextOf("Chat/Lines"), ContainsRegex("^.{8}Wren: In the highlands\n.{8}Wren: Welcome$"));
}

TEST_F(Journey, InspectAndDuel) {
    CreateReturningHero();
    controls.SetLevel(heroId, 10);
    const auto rook = controls.AddScriptedHero("Rook", HeroClass::Mage, 2);
    controls.PlaceAt(heroId, pim, {-6, 0, -3});
    controls.PlaceAt(rook, pim, {-5, 0, -3});
    EnterWorld();
    Wait(bannerSeconds);

    faults.Delay("Hero_GetEquippedItem", 3, {.times = 3});
    Tap("Interact");
    const Button& fight = WaitFor("Inspect/Fight").RequireComponent<Button>();
    EXPECT_FALSE(fight.IsInteractable());
    Await("the stats", [&] { return fight.IsInteractable(); });
    EXPECT_EQ(TextOf("Inspect/Title"), "Rook");
    EXPECT_EQ(TextOf("Inspect/Info"), "Level 2 Mage");
    Shot("inspect");
    ExpectNoHudButtonCutBySheets();
    ExpectAtRestOnRows(WaitFor("Inspect/StatRows").RequireComponent<ScrollView>());
    ExpectShowsThatItGoesOn(WaitFor("Inspect/StatRows").RequireComponent<ScrollView>());
    Press("Inspect/Weapon");
    WaitFor("ItemTooltip/Primary/Power");
    Lift();

    const int gold = controls.Amount(heroId, CurrencyBlueprint::Gold);
    const auto experience = ServerHero().Track(ProgressionType::Hero).value;
    Tap("Inspect/Fight");
    WaitForScene(SceneName::Combat);
    Tap("AutoButton");
    WaitForText("After a tough battle, you come out victorius!", 120);
    Shot("duel-won");
    TapText("OK");
    WaitForScene(SceneName::World);
    EXPECT_EQ(faults.Count("Combat_FightEncounter"), 0);
    EXPECT_EQ(controls.Amount(heroId, CurrencyBlueprint::Gold), gold);
    EXPECT_EQ(ServerHero().Track(ProgressionType::Hero).value, experience);
}

TEST_F(Journey, AnInspectedHerosStatsShowInWholeRows) {
    needsPixels = true;
    CreateReturningHero();
    const auto rook = controls.AddScriptedHero("Rook", HeroClass::Mage, 2);
    for (const auto [width, height] :
         std::initializer_list<std::pair<int, int>>{{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        windowSize = {width, height};
        controls.PlaceAt(heroId, pim, {-6, 0, -3});
        controls.PlaceAt(rook, pim, {-5, 0, -3});
        Restart();
        Wait(bannerSeconds);
        Tap("Interact");
        Await("the stats", [&] { return WaitFor("Inspect/Fight").RequireComponent<Button>().IsInteractable(); });
        Wait(1);
        SceneObject& list = WaitFor("Inspect/StatRows");
        RectTransform& rect = RectOf(list);
        const Rect shown = rect.Padding().Shrink(rect.GetRect());
        const ScrollView& scroll = list.RequireComponent<ScrollView>();
        int whole = 0;
        std::vector<SceneObject*> wholeRows;
        for (const Ref<SceneObject>& row : list.Children()) {
            // In the list's own units, as the rows lie at the start.
            const Vec2 top = rect.ScreenToLocal(RectOf(*row).ScreenRect().max);
            const Vec2 bottom = rect.ScreenToLocal(RectOf(*row).ScreenRect().min);
            const float high = std::max(top.y, bottom.y), low = std::min(top.y, bottom.y);
            const bool inside = low >= shown.min.y - 1 && high <= shown.max.y + 1;
            const bool outside = high <= shown.min.y + 1 || low >= shown.max.y - 1;
            EXPECT_TRUE(inside || outside) << "a row is cut at the list's edge";
            whole += inside;
            if (inside)
                wholeRows.push_back(row.Get());
        }
        EXPECT_GE(whole, 8) << "most of the stats show";
        // Where more follow, the last whole row fades toward the edge but is drawn whole: its letters still stand out
        // at their lower side, so that it reads as going on rather than as cut off there.
        if (scroll.Range() - scroll.Position() > 0.5f && !wholeRows.empty()) {
            const Bitmap screen = Screenshot(*this);
            Label& first = wholeRows.front()->FindDescendant("Name")->RequireComponent<Label>();
            Label& last = wholeRows.back()->FindDescendant("Name")->RequireComponent<Label>();
            const float full = InkOfLowerHalf(screen, first), faded = InkOfLowerHalf(screen, last);
            EXPECT_GE(faded, 0.4f * full) << "\"" << last.ShownText() << "\" fades out as if cut off";
        }
        // A tall phone has room for all of them.
        if (height >= 2 * width)
            EXPECT_FALSE(scroll.IsScrollbarShown()) << whole << " of " << list.Children().size() << " rows show";
        const Rect card = RectOf(WaitFor("Inspect")).ScreenRect();
        const Rect tabs = RectOf(WaitFor("BottomBar")).ScreenRect();
        EXPECT_LE(card.Intersection(tabs).Height(), 1) << "the card keeps clear of the tabs";
        EXPECT_GE(card.min.y, -1);
        EXPECT_LE(card.max.y, ScreenPoint({1, 1}).y + 1);
        Tap("Inspect/Close");
        WaitUntilGone("Inspect");
    }
}

TEST_F(Journey, ADuelLost) {
    CreateReturningHero();
    const auto rook = controls.AddScriptedHero("Rook", HeroClass::Warrior, 10);
    controls.PlaceAt(heroId, pim, {-6, 0, -3});
    controls.PlaceAt(rook, pim, {-5, 0, -3});
    EnterWorld();
    Wait(bannerSeconds);
    Tap("Interact");
    Await("the stats", [&] { return WaitFor("Inspect/Fight").RequireComponent<Button>().IsInteractable(); });
    Tap("Inspect/Fight");
    WaitForScene(SceneName::Combat);
    Tap("AutoButton");
    WaitForText("After a tough battle, you suffered a defeat!", 120);
    TapText("OK");
    WaitForScene(SceneName::World);
}

} // namespace

} // namespace tolvaris
