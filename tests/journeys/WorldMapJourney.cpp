#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/app/OverlaySceneController.h"
#include "game/chat/ChatMessagesView.h"
#include "game/map/MapLabelClearance.h"
#include "game/map/WorldMapCameraController.h"
#include "game/map/ZoneMapController.h"
#include "game/map/fog/FogOfWarPlane.h"
#include "game/map/fog/WorldMapFogOfWarView.h"
#include "game/map/fog/ZoneAreaSDFBaker.h"
#include "game/map/markers/LocalPlayerWorldMapView.h"
#include "game/map/markers/WorldObjectsWorldMapView.h"
#include "game/map/pings/AreaPinger.h"
#include "game/overlay/AnnouncementView.h"
#include "game/quests/bar/QuestBarItemView.h"
#include "game/state/areas/AreaLookup.h"
#include "game/state/areas/IAreaLookup.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/quests/ActiveQuest.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

constexpr Id<AreaBlueprint> village{18}, meadow{19}, shore{20}, camp{30};
constexpr Id<QuestBlueprint> welcome{23}, millpond{24}, bonesAndStones{31};
/// Kept free between a map's name and the HUD, in units: what the map keeps, and a little less, that a name must keep
/// at least.
constexpr float namesOffTheHud = 12, leastOffTheHud = 8;
/// Units between a name and a round button's caption on its line, more than a word's gap; and what the map keeps
/// there, within which a name finds no room.
constexpr float wordsBesideCaption = 64, keptBesideCaption = 64;
/// What a gap kept exactly may measure short, in pixels: the letters at either end of it are drawn on whole pixels.
constexpr float roundingPixels = 1;

Camera& MapCamera(Journey& journey) {
    return journey.GetEngine().Scenes().FindObject("MapCamera")->RequireComponent<Camera>();
}

float Apart(Vec3 a, Vec3 b) {
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

/// The map without any widget, seen from above a point. The camera is put back where the player left it, so that
/// the screen is drawn next as the player sees it.
Bitmap Photograph(Journey& journey, Vec3 middle) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const auto canvases = scenes.FindAll<Canvas>();
    for (const auto& canvas : canvases)
        canvas->SetEnabled(false);
    SceneObject& camera = MapCamera(journey).Object();
    const Vec3 seenFrom = camera.Position();
    camera.SetPosition(middle + Axis::up * 60.0f);
    RenderSystem& rendering = scenes.System<RenderSystem>();
    rendering.Render();
    Bitmap photograph = rendering.Device().ReadScreen();
    camera.SetPosition(seenFrom);
    for (const auto& canvas : canvases)
        canvas->SetEnabled(true);
    return photograph;
}

struct Change {
    /// The share of the area's pixels that differ.
    float within = 0;
    /// The pixels that differ in the zone further from the area than the fog's soft edge reaches.
    int elsewhere = 0;
};

/// Compares two photographs of a zone, which were taken over its middle.
Change Compare(Journey& journey, const Bitmap& before, const Bitmap& after, Id<AreaBlueprint> areaId) {
    constexpr float softEdge = 14;
    const AreaData& area = *journey.State().areaLookup->GetArea(areaId);
    const Camera& camera = MapCamera(journey);
    Change change;
    int inArea = 0;
    for (int y = 0; y < before.height; y += 3) {
        for (int x = 0; x < before.width; x += 3) {
            const Vec3 point = (camera.ScreenToWorldPoint(Vec2(x, y)) - camera.Object().Position()) * Vec3(1, 0, 1);
            if (std::abs(point.z) > 50)
                continue;
            const bool differs = before.At(x, y) != after.At(x, y);
            const float distance = area.GetClosestPoint(point).distance;
            inArea += distance == 0;
            change.within += distance == 0 && differs;
            change.elsewhere += distance > softEdge && differs;
        }
    }
    change.within /= static_cast<float>(inArea);
    return change;
}

/// How clearly the map shows a name: 0 where it gives way, 1 where it is read.
float NameOpacity(Journey& journey, std::string_view name) {
    for (const auto& label : journey.GetEngine().Scenes().FindAll<Label>())
        if (label->Text() == name && label->Object().GetComponentInParent<Canvas>()->IsInWorld())
            return label->Object().GetComponentInParent<CanvasGroup>()->Alpha();
    ADD_FAILURE() << "no label " << name;
    return -1.0f;
}

/// Opened over the hero, the map shows the names of the zone's areas clear of the HUD and within the screen.
void ExpectAreaNamesRead(Journey& journey, std::initializer_list<std::int64_t> areas) {
    // Once the name of the area has left the screen.
    journey.Wait(4);
    for (const std::int64_t area : areas) {
        const std::string& name = journey.State().blueprintProvider->Get(Id<AreaBlueprint>(area))->name;
        EXPECT_GT(NameOpacity(journey, name), 0.95f) << name;
    }
}

/// Whether the map shows a name at all, faded or not; the fog hides the names of areas not yet discovered.
bool NameShown(Journey& journey, std::string_view name) {
    for (const auto& label : journey.GetEngine().Scenes().FindAll<Label>(Inactive::Include))
        if (label->Text() == name && label->Object().GetComponentInParent<Canvas>()->IsInWorld())
            return label->Object().IsActiveInHierarchy();
    ADD_FAILURE() << "no label " << name;
    return false;
}

/// How many pixels of the HUD's panels change when the fog is drawn behind them: none, when the HUD lies in front of
/// the clouds rather than letting them show through. Each panel is sampled along its middle, clear of its round ends.
int HudPixelsThatShowTheFog(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    RenderSystem& rendering = scenes.System<RenderSystem>();
    const auto render = [&](bool withFog) {
        for (const auto& plane : scenes.FindAll<FogOfWarPlane>())
            plane->Object().RequireComponent<Renderer>().SetEnabled(withFog);
        rendering.Render();
        return rendering.Device().ReadScreen();
    };
    const Bitmap clear = render(false), fogged = render(true);
    SceneObject& hud = *scenes.FindObject("MapHud")->FindChild("Hud");
    std::vector<const SceneObject*> panels;
    for (const char* part : {"Health", "Experience", "QuestLog", "QuestToggle", "Area", "Bags"})
        panels.push_back(hud.FindDescendant(part));
    for (const auto& entry : journey.AllVisible("Card"))
        panels.push_back(entry.Get());
    int showing = 0;
    for (const SceneObject* const panel : panels) {
        if (!panel || !panel->IsActiveInHierarchy())
            continue;
        const Rect box = RectOf(*panel).ScreenRect();
        const float inset = box.Height() / 2 + 4;
        const int y = static_cast<int>(box.Center().y);
        for (int x = static_cast<int>(box.min.x + inset); x < static_cast<int>(box.max.x - inset); ++x) {
            const Color32 a = clear.At(x, y), b = fogged.At(x, y);
            showing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 12;
        }
    }
    return showing;
}

void OpenMap(Journey& journey) {
    journey.Tap("Globe_FTUE");
    journey.WaitForScene(SceneName::WorldMap);
}

/// Starts again in a window of this size and opens the map, which settles.
void OpenMapIn(Journey& journey, std::pair<int, int> size) {
    journey.windowSize = size;
    journey.Restart();
    OpenMap(journey);
    journey.Wait(2);
}

/// Taps the locate button of the quest's entry on the map's quest bar.
void Locate(Journey& journey, Id<QuestBlueprint> quest) {
    for (const auto& entry : journey.AllVisible("QuestEntry"))
        if (const auto view = entry->GetComponent<QuestBarItemView>(); view->Quest()->QuestId() == quest)
            journey.TapAt(RectOf(view->LocateButton().Object()).ScreenRect().Center());
}

/// The part of the screen, in pixels, between the tab bar and the lowest of these parts of the map's HUD.
Rect BelowHud(Journey& journey, std::initializer_list<const char*> parts) {
    const Camera& camera = MapCamera(journey);
    SceneObject& hud = *journey.GetEngine().Scenes().FindObject("MapHud")->FindChild("Hud");
    float top = camera.PixelSize().y;
    for (const char* part : parts)
        if (const SceneObject* const shown = hud.FindDescendant(part); shown && shown->IsActiveInHierarchy())
            top = std::min(top, RectOf(*shown).ScreenRect().min.y);
    return {{0, RectOf(hud).ScreenRect().min.y}, {camera.PixelSize().x, top}};
}

/// The round buttons at the sides of the map's HUD that are shown, by name, in pixels.
std::vector<std::pair<std::string, Rect>> SideButtons(Journey& journey) {
    SceneObject& hud = *journey.GetEngine().Scenes().FindObject("MapHud")->FindChild("Hud");
    std::vector<std::pair<std::string, Rect>> shown;
    for (const char* name : {"BackToWorld", "Idle_FTUE", "ChatButton"})
        if (const SceneObject* const button = hud.FindDescendant(name); button && button->IsActiveInHierarchy())
            shown.emplace_back(name, RectOf(*button).ScreenRect());
    return shown;
}

/// An island that the map shows lies where nothing of the HUD covers it, between the top rows and the tab bar and
/// clear of the buttons at the sides, and as large as that lets it be: grown by a tenth, it would reach the HUD.
/// The chat's lines, where given, count as a button.
void ExpectIslandClearOfTheHud(Journey& journey, const char* zone, std::optional<Rect> chatLines = std::nullopt) {
    const Rect island = IslandOnScreen(journey, zone);
    const Rect between =
        BelowHud(journey, {"Energy", "Gold", "Gems", "Health", "Experience", "QuestBar", "Area", "Bags"});
    EXPECT_GE(island.min.y, between.min.y - 1) << zone << " runs under the tab bar";
    EXPECT_LE(island.max.y, between.max.y + 1) << zone << " runs under the top rows";
    EXPECT_GE(island.min.x, -1) << zone << " runs off the screen";
    EXPECT_LE(island.max.x, between.max.x + 1) << zone << " runs off the screen";
    auto buttons = SideButtons(journey);
    if (chatLines)
        buttons.emplace_back("the chat's preview", *chatLines);
    // Where it only meets a button, it does not lie under it.
    const Rect inner{island.min + 1.0f, island.max - 1.0f};
    for (const auto& [name, button] : buttons)
        EXPECT_FALSE(button.Overlaps(inner)) << name << " lies over " << zone;
    const Vec2 grow = island.Size() * 0.05f;
    const Rect grown{island.min - grow, island.max + grow};
    EXPECT_TRUE(grown.min.y < between.min.y || grown.max.y > between.max.y || grown.min.x < 0 ||
                grown.max.x > between.max.x ||
                std::ranges::any_of(buttons, [&](const auto& button) { return button.second.Overlaps(grown); }))
        << zone << " is drawn smaller than the room leaves it";
}

/// No name on the map, with the plate that it is written on, is drawn where the HUD would cut it: each one that shows
/// at all lies whole on the screen, clear of the top bar, the HUD's rows, the quest cards and the side buttons.
/// The HUD's round buttons over the map and the captions that hang below them: a name on a caption's line stands a good
/// gap beside it, or the two read as one phrase ("Crystal Quarry World"); one beside a button reads as its label.
std::vector<std::pair<std::string, Rect>> CaptionedButtons(SceneObject& hud) {
    std::vector<std::pair<std::string, Rect>> captioned;
    for (const char* part : {"BackToWorld", "Idle_FTUE", "ChatButton"})
        if (const SceneObject* const shown = hud.FindDescendant(part); shown && shown->IsActiveInHierarchy()) {
            captioned.emplace_back(part, RectOf(*shown).ScreenRect());
            for (const Ref<Label>& caption : shown->GetComponentsInChildren<Label>())
                if (caption->Object().IsActiveInHierarchy() && !caption->ShownText().empty())
                    captioned.emplace_back(part, RectOf(*caption).ScreenRect());
        }
    return captioned;
}

void ExpectNoMapNameCutByTheHud(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = MapCamera(journey);
    SceneObject& hud = *scenes.FindObject("MapHud")->FindChild("Hud");
    std::vector<std::pair<std::string, Rect>> covers;
    for (const char* part : {"TopBar", "Energy", "Gold", "Gems", "Health", "Experience", "QuestLog", "QuestToggle",
                             "QuestBar", "Area", "Bags", "BackToWorld", "Idle_FTUE", "ChatButton"})
        if (const SceneObject* const shown = hud.FindDescendant(part); shown && shown->IsActiveInHierarchy())
            covers.emplace_back(part, RectOf(*shown).ScreenRect());
    const std::vector<std::pair<std::string, Rect>> captioned = CaptionedButtons(hud);
    const Rect screen{{0, RectOf(hud).ScreenRect().min.y}, camera.PixelSize()};
    const float margin = leastOffTheHud * Canvas::ScaleFor(camera.PixelSize());
    const float besideCaption = wordsBesideCaption * Canvas::ScaleFor(camera.PixelSize()) - roundingPixels;
    for (const char* root : {"Vale", "Highlands", "Markers"}) {
        for (const Ref<Label>& label : scenes.FindObject(root)->GetComponentsInChildren<Label>()) {
            const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
            if (label->ShownText().empty() || !group || group->Alpha() < 0.02f ||
                !label->Object().IsActiveInHierarchy())
                continue;
            Rect box = LettersOnScreen(*label, &camera);
            if (SceneObject* const plate = label->Object().Parent(); !plate->GetComponent<Canvas>()) {
                const Rect under = OnScreen(RectOf(*plate), camera);
                box = {glm::min(box.min, under.min), glm::max(box.max, under.max)};
            }
            if (!box.Overlaps(screen))
                continue;
            EXPECT_TRUE(box.min.x >= screen.min.x && box.min.y >= screen.min.y && box.max.x <= screen.max.x &&
                        box.max.y <= screen.max.y)
                << label->ShownText() << " runs off the screen, at alpha " << group->Alpha();
            // Nor does it touch the HUD: a name flush on a card's edge reads as a part of the card.
            const Rect apart{box.min - margin, box.max + margin};
            for (const auto& [part, cover] : covers)
                EXPECT_FALSE(cover.Overlaps(apart))
                    << label->ShownText() << " at " << box.min.x << ".." << box.max.x << ", " << box.min.y << ".."
                    << box.max.y << " is cut by or touches " << part << " at " << cover.min.x << ".." << cover.max.x
                    << ", at alpha " << group->Alpha();
            const Rect beside{box.min - Vec2(besideCaption, margin), box.max + Vec2(besideCaption, margin)};
            for (const auto& [part, drawn] : captioned)
                EXPECT_FALSE(drawn.Overlaps(beside))
                    << label->ShownText() << " at " << box.min.x << ".." << box.max.x << ", " << box.min.y << ".."
                    << box.max.y << " reads on with " << part << " at " << drawn.min.x << ".." << drawn.max.x << ", "
                    << drawn.min.y << ".." << drawn.max.y;
        }
    }
}

/// The names that the map shows, area names and givers' alike, stand apart: between the letters of any two, at least
/// the height of a line, so that no two read as one.
void ExpectMapNamesApart(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = MapCamera(journey);
    std::vector<std::pair<std::string, Rect>> names;
    for (const char* root : {"Vale", "Highlands", "Markers"})
        for (const Ref<Label>& label : scenes.FindObject(root)->GetComponentsInChildren<Label>()) {
            const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
            // The zones' titles lie on plates of their own.
            if (label->ShownText().empty() || !group || group->Alpha() < 0.5f ||
                !label->Object().Parent()->GetComponent<Canvas>())
                continue;
            names.emplace_back(label->ShownText(), LettersOnScreen(*label, &camera));
        }
    ASSERT_GE(names.size(), 5U);
    for (std::size_t first = 0; first < names.size(); ++first)
        for (std::size_t second = first + 1; second < names.size(); ++second) {
            const auto& [one, a] = names[first];
            const auto& [other, b] = names[second];
            const float gap = std::min(a.Height(), b.Height());
            const Rect around{a.min - Vec2(gap), a.max + Vec2(gap)};
            EXPECT_FALSE(around.Overlaps(b)) << one << " and " << other << " run together";
        }
}

/// Holds what a journey hands the map's fog, which keeps it for the rest of the session: the session ends first.
class MapFog : public Journey {
protected:
    ~MapFog() override { Quit(); }

    AreaLookup lookup;
    WorldMapFogOfWarView::AreaIds discovered;
};

} // namespace

TEST_F(Journey, WorldMap) {
    needsPixels = true;
    EnterWorld();
    OpenMap(*this);
    Wait(2.2);
    WaitForBannersToPass();
    Shot("map-first");
    EXPECT_EQ(HudPixelsThatShowTheFog(*this), 0) << "the clouds show through the HUD";
    // Only the names of discovered areas are written over the fog.
    EXPECT_TRUE(NameShown(*this, "Hearthwick"));
    for (const char* hidden : {"Clover Meadow", "Millpond Shore", "Whisperwood", "Redhand Pass", "Wayfarers' Camp"})
        EXPECT_FALSE(NameShown(*this, hidden)) << hidden << " is written on the fog";
    const Vec3 vale(0), highlands(0, 0, 128);
    const Bitmap foggedHighlands = Photograph(*this, highlands);
    const Bitmap villageOnly = Photograph(*this, vale);
    Tap("BackToWorld");

    // Two areas of one zone take turns. The first area of the other zone goes with the first of them.
    for (const auto area : {shore, camp, meadow})
        Ignore(State().discoveredAreaManager->DiscoverArea(area));
    OpenMap(*this);
    Wait(0.5);
    const Change lifting = Compare(*this, villageOnly, Photograph(*this, vale), meadow);
    EXPECT_GT(lifting.within, 0.1f);
    EXPECT_LT(lifting.within, 0.9f);
    EXPECT_EQ(lifting.elsewhere, 0);
    EXPECT_FALSE(NameShown(*this, "Clover Meadow")) << "the name comes out before the fog has gone";
    Shot("map-lifting", 0);
    ExpectNoMapNameCutByTheHud(*this);
    Wait(0.33);
    const Change lifted = Compare(*this, villageOnly, Photograph(*this, vale), meadow);
    EXPECT_GT(lifted.within, 0.9f);
    EXPECT_EQ(lifted.elsewhere, 0);

    Wait(2);
    EXPECT_GT(Compare(*this, villageOnly, Photograph(*this, vale), shore).within, 0.9f);
    const Change firstOfZone = Compare(*this, foggedHighlands, Photograph(*this, highlands), camp);
    EXPECT_GT(firstOfZone.within, 0.9f);
    EXPECT_EQ(firstOfZone.elsewhere, 0);
    Shot("map-lifted");
    // The names come out with their areas, and no other.
    for (const char* lifted : {"Clover Meadow", "Millpond Shore", "Wayfarers' Camp"})
        EXPECT_TRUE(NameShown(*this, lifted)) << lifted;
    EXPECT_FALSE(NameShown(*this, "Whisperwood"));
    EXPECT_EQ(Logged("not assigned any fog plane"), 0);
}

TEST_F(Journey, FogFields) {
    needsPixels = true;
    Launch();
    RenderSystem& rendering = GetEngine().Scenes().System<RenderSystem>();
    ZoneAreaSDFBaker baker{rendering.Device(), *rendering.Library().FindMaterial("AreaDistance"),
                           *rendering.Library().FindMaterial("AreaAssemble")};
    const ZoneAreaData::Box zone{.extents = {128, 0, 128}};
    // The distance to the nearest baked area, negative inside, as far as the field reaches.
    const auto distance = [&](const TexturePtr& field, int x) {
        return 12 - 40 * rendering.Device().ReadBackFloats(*field).at(128 * 256 + 128 + x).r;
    };
    const auto square = [](int id, int priority, float half) {
        return AreaData(id, priority, {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}});
    };
    const AreaData wide = square(1, 1, 40), inner = square(2, 2, 10);
    const AreaData* const areas[] = {&wide, &inner};

    for (const TextureFormat format : {baker.format, TextureFormat::R8}) {
        baker.format = format;
        const auto reveal = baker.GetBakedTextureRevealing(areas, {1}, 1, zone);
        EXPECT_NEAR(distance(reveal.preRevealTexture, 4), 5.5f, 0.2f) << "the higher priority is cut out";
        EXPECT_NEAR(distance(reveal.preRevealTexture, 34), -5.5f, 0.2f);
        EXPECT_NEAR(distance(reveal.preRevealTexture, 44), 4.5f, 0.2f);
        EXPECT_EQ(distance(reveal.preRevealTexture, 120), 12);
        EXPECT_NEAR(distance(reveal.postRevealTexture, 4), -5.5f, 0.2f);
        EXPECT_EQ(distance(reveal.revealAreaMask, 34), 12);
    }
    EXPECT_EQ(baker.GetBakedTexture(areas, {0, 1}, zone)->name, "ZoneArea baked 1-2");

    const AreaData tooLong(3, 0, std::vector<Vec3>(ZoneAreaSDFBaker::mostPoints + 1, Vec3(0)));
    const AreaData* const refused[] = {&tooLong};
    EXPECT_THROW(baker.GetBakedTexture(refused, {}, zone), ArgumentError);
}

TEST_F(MapFog, AZoneThatCannotBeBaked) {
    needsPixels = true;
    EnterWorld();
    OpenMap(*this);
    Wait(2);
    const ZoneAreaData::Box box{.extents = {64, 0, 64}};
    const auto square = [](int id) {
        return AreaData(id, 0, {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}});
    };
    std::vector<AreaData> vale{square(101), AreaData(102, 1, std::vector<Vec3>(ZoneAreaSDFBaker::mostPoints + 1))};
    lookup = AreaLookup({ZoneAreaData(1, std::move(vale), box), ZoneAreaData(2, {square(103)}, box)});
    discovered.AddRange({101, 102, 103});
    const Ref<WorldMapFogOfWarView> fog = WaitFor<WorldMapFogOfWarView>();
    const auto isEmpty = [&](std::int64_t zone) {
        for (const auto& plane : fog->Object().GetComponentsInChildren<FogOfWarPlane>())
            if (plane->ZoneId() == zone)
                return plane->Object().RequireComponent<Renderer>().Overrides().GetInt("_IsEmpty");
        return -1;
    };
    ASSERT_EQ(isEmpty(2), 1);
    ExpectError("The fog of zone 1 was not baked: Area 102 has 129 points");

    // The zone with too long an outline keeps its fog; the other one is baked all the same.
    Ignore(fog->PerformZoneApplies(&lookup, &discovered));
    fog->ApplyZoneStuff();
    Wait(1);
    EXPECT_EQ(isEmpty(2), 0);
    EXPECT_GT(Logged("The fog of zone 1 was not baked: Area 102 has 129 points"), 0);
}

TEST_F(MapFog, AMapShownTwiceRevealsOneAreaAtATime) {
    needsPixels = true;
    EnterWorld();
    OpenMap(*this);
    Wait(2);
    const auto square = [](int id, float x) {
        return AreaData(id, 0, {{x - 10, 0, -10}, {x + 10, 0, -10}, {x + 10, 0, 10}, {x - 10, 0, 10}});
    };
    lookup = AreaLookup({ZoneAreaData(2, {square(103, -20), square(104, 20)}, {.extents = {64, 0, 64}})});
    discovered.AddRange({103, 104});
    const Ref<WorldMapFogOfWarView> fog = WaitFor<WorldMapFogOfWarView>();
    const auto revealProgress = [&] {
        for (const auto& plane : fog->Object().GetComponentsInChildren<FogOfWarPlane>())
            if (plane->ZoneId() == 2)
                return plane->Object().RequireComponent<Renderer>().Overrides().GetFloat("_RevealStartTime");
        return -2.0f;
    };

    fog->AppendToQueue(103);
    fog->AppendToQueue(104);
    Ignore(fog->PerformZoneApplies(&lookup, &discovered));
    Ignore(fog->PerformZoneApplies(&lookup, &discovered));
    Wait(1.2);
    EXPECT_GT(revealProgress(), 0) << "the second area follows the first, 0.9 s later";
    Wait(1);
    EXPECT_EQ(revealProgress(), -1);
}

TEST_F(Journey, APlaceLocatedInTheFogIsSeenThroughIt) {
    needsPixels = true;
    CreateReturningHero();
    for (const auto quest : {welcome, Id<QuestBlueprint>(25), Id<QuestBlueprint>(138)})
        controls.CompleteQuest(heroId, quest);
    controls.StartQuest(heroId, millpond);
    EnterWorld();
    OpenMap(*this);
    Wait(2);
    WaitForBannersToPass();
    ASSERT_FALSE(State().discoveredAreaManager->DiscoveredAreas().Contains(shore.value));
    const Bitmap fogged = Photograph(*this, Vec3(0));

    Locate(*this, millpond);
    Wait(1);
    EXPECT_GT(Compare(*this, fogged, Photograph(*this, Vec3(0)), shore).within, 0.5f) << "the fog hides the place";
    Wait(5);
    EXPECT_LT(Compare(*this, fogged, Photograph(*this, Vec3(0)), shore).within, 0.02f) << "the fog stays thin";
    EXPECT_FALSE(State().discoveredAreaManager->DiscoveredAreas().Contains(shore.value));
}

/// Each name of the map is written large enough to read on a phone, the zones' titles with their small print too.
void ExpectMapTextReadable(Journey& journey) {
    const Camera& camera = MapCamera(journey);
    int shown = 0;
    for (const char* zone : {"Vale", "Highlands"}) {
        SceneObject& map = *journey.GetEngine().Scenes().FindObject(zone);
        const auto labels = map.GetComponentsInChildren<Label>();
        if (std::ranges::none_of(labels, [](const Ref<Label>& label) {
                const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
                return !label->ShownText().empty() && (!group || group->Alpha() >= 0.02f);
            }))
            continue;
        ++shown;
        ExpectTextReadable(map, &camera);
    }
    EXPECT_GT(shown, 0) << "no name is read on the map";
}

TEST_F(Journey, FarthestOutTheMapFillsPhonesAndTablets) {
    CreateReturningHero();
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    // 9:16, 9:21 and 3:4: farthest out, a tablet's screen is filled across as a phone's is, where its names are read
    // as they are on a phone; the finger brings the other island in.
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2520}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        // Nearer than farthest, the finger takes the island partly off the screen, even on one that sees it whole.
        const Camera& camera = MapCamera(*this);
        Drag("MapTouchArea", {camera.PixelSize().x / 2, 0}, 0.3);
        Wait(1);
        const Vec3 edge = GetEngine().Scenes().FindObject("Vale")->Position() + Vec3(60, 0, 0);
        EXPECT_GT(camera.WorldToScreenPoint(edge).x, camera.PixelSize().x) << "the map stays put under the finger";

        GetEngine().GetPlatform().GetInput().Inject(WheelEvent{-10});
        Wait(3);
        EXPECT_GT(IslandOnScreen(*this, "Vale").Width(), 0.75f * camera.PixelSize().x)
            << "the map is drawn small in the middle of the screen";
        ExpectMapTextReadable(*this);
        const Rect seen = BelowHud(*this, {"Energy", "Gold", "Gems", "Health", "Experience", "Area", "Bags"});
        Drag("MapTouchArea", seen.Center() - IslandOnScreen(*this, "Highlands").Center(), 2);
        Wait(3);
        EXPECT_TRUE(seen.Contains(IslandOnScreen(*this, "Highlands").Center())) << "the other island is out of reach";
    }
}

/// The names that the map shows, each with the plate that it is written on, lie below the HUD's top rows, gaps between
/// them included, clear of them, and above the tab bar.
void ExpectNamesReadBetweenTopRowsAndTabBar(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = MapCamera(journey);
    SceneObject& hud = *scenes.FindObject("MapHud")->FindChild("Hud");
    float top = camera.PixelSize().y;
    for (const char* row :
         {"Energy", "Gold", "Gems", "Health", "Experience", "Area", "Bags", "QuestLog", "QuestToggle"})
        if (const SceneObject* const shown = hud.FindDescendant(row); shown && shown->IsActiveInHierarchy())
            top = std::min(top, RectOf(*shown).ScreenRect().min.y);
    const float bottom = RectOf(hud).ScreenRect().min.y;
    for (const char* zone : {"Vale", "Highlands"}) {
        for (const Ref<Label>& label : scenes.FindObject(zone)->GetComponentsInChildren<Label>()) {
            const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
            if (label->ShownText().empty() || !group || group->Alpha() < 0.05f)
                continue;
            Rect box = LettersOnScreen(*label, &camera);
            if (SceneObject* const plate = label->Object().Parent(); !plate->GetComponent<Canvas>()) {
                const Rect under = OnScreen(RectOf(*plate), camera);
                box = {glm::min(box.min, under.min), glm::max(box.max, under.max)};
            }
            if (!box.Overlaps({{0, 0}, camera.PixelSize()}))
                continue;
            EXPECT_GE(box.min.y, bottom - 0.5f) << label->ShownText() << " reaches the tab bar";
            EXPECT_LE(box.max.y, top + 0.5f) << label->ShownText() << " lies among the HUD's top rows";
            // Nor does one hang from the top rows: it keeps half its height clear of them.
            EXPECT_LE(box.max.y + box.Height() / 2, top + 0.5f) << label->ShownText() << " touches the top rows";
        }
    }
}

/// The screen as it is drawn now, HUD and all.
Bitmap Screenshot(Journey& journey) {
    RenderSystem& rendering = journey.GetEngine().Scenes().System<RenderSystem>();
    rendering.Render();
    return rendering.Device().ReadScreen();
}

/// How many pixels differ between two screenshots in the band of the HUD's top rows, the gaps between them included
/// but not the rows themselves, and how many below it.
std::pair<int, int> ChangedAboveAndBelowTopRows(Journey& journey, const Bitmap& before, const Bitmap& after) {
    SceneObject& hud = *journey.GetEngine().Scenes().FindObject("MapHud")->FindChild("Hud");
    std::vector<Rect> rows;
    float top = static_cast<float>(before.height);
    for (const char* row :
         {"Energy", "Gold", "Gems", "Health", "Experience", "Area", "Bags", "QuestLog", "QuestToggle"})
        if (const SceneObject* const shown = hud.FindDescendant(row); shown && shown->IsActiveInHierarchy()) {
            rows.push_back(RectOf(*shown).ScreenRect());
            top = std::min(top, rows.back().min.y);
        }
    std::pair<int, int> changed{0, 0};
    for (int y = 0; y < before.height; y += 3)
        for (int x = 0; x < before.width; x += 3) {
            const Vec2 pixel(x, y);
            if (before.At(x, y) == after.At(x, y) ||
                std::ranges::any_of(rows, [&](const Rect& row) { return row.Contains(pixel); }))
                continue;
            ++(y >= top ? changed.first : changed.second);
        }
    return changed;
}

// Whichever way the map is drawn, nothing of it shows among the HUD's top rows, where its names do not either: an
// island dragged up there, or the next one coming into sight, passes under the top bar.
TEST_F(Journey, TheMapShowsBelowTheTopBar) {
    needsPixels = true;
    CreateReturningHero();
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        WaitForBannersToPass();
        const Bitmap opened = Screenshot(*this);
        const Camera& camera = MapCamera(*this);
        Drag("MapTouchArea", {0, -camera.PixelSize().y / 4}, 0.5);
        Wait(2);
        const auto [above, below] = ChangedAboveAndBelowTopRows(*this, opened, Screenshot(*this));
        EXPECT_GT(below, 1000) << "the map is not drawn elsewhere";
        EXPECT_EQ(above, 0) << "the map shows among the top rows";
    }
}

// Opened over a hero low on the island, the map shows the island below the top bar, and not a sea below it: on phones
// and tablets, where it fits between the top rows and the tab bar.
TEST_F(Journey, TheMapOpensOnTheHerosIslandBelowTheTopBar) {
    CreateReturningHero();
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22}; });
    controls.Place(heroId, village, {0, 0, -47});
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        const Camera& camera = MapCamera(*this);
        const Rect between = BelowHud(
            *this, {"Energy", "Gold", "Gems", "Health", "Experience", "Area", "Bags", "QuestLog", "QuestToggle"});
        const Vec3 middle = GetEngine().Scenes().FindObject("Vale")->Position();
        // Its coast, and its title's plate hanging below it.
        const float coast = camera.WorldToScreenPoint(middle + Vec3(0, 0, 60)).y;
        const float foot = camera.WorldToScreenPoint(middle + Vec3(0, 0, -72)).y;
        ASSERT_LE(coast - foot, between.Height()) << "the island does not fit";
        EXPECT_LE(coast, between.max.y + 1) << "the island runs under the top bar";
        EXPECT_GE(foot, between.min.y - 1) << "the island's title lies under the tab bar";
        EXPECT_TRUE(between.Contains(
            Vec2(camera.WorldToScreenPoint(WaitFor<WorldObjectsWorldMapView>()->TryGetTransform(heroId)->Position()))))
            << "the hero's marker is out of sight";
        ExpectIslandClearOfTheHud(*this, "Vale");
    }
}

// The lines of chat that come up over the map keep off the island that it is seen over: while they show, the map glides
// to leave them room, no smaller than it must, and it comes back once they have closed. The lines lie beside the Chat
// button, below the island.
TEST_F(Journey, ChatLinesOnTheMapKeepOffTheIsland) {
    CreateReturningHero();
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22}; });
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        WaitForBannersToPass();
        const Rect opened = IslandOnScreen(*this, "Vale");
        ChatMessagesView& chat = *WaitFor<ChatMessagesView>();
        controls.Say(heroId, std::string(200, 'W'));
        controls.Say(heroId, "Over here");
        Await("the lines", [&] { return chat.ShownRect().has_value(); });
        Wait(1);
        const std::optional<Rect> lines = chat.ShownRect();
        ASSERT_TRUE(lines);
        EXPECT_THAT(TextOf("Chat/Lines"), testing::EndsWith("Over here"));
        // Where they only meet, the lines do not lie over it.
        const Rect island = IslandOnScreen(*this, "Vale");
        EXPECT_FALSE(lines->Overlaps({island.min + 1.0f, island.max - 1.0f})) << "a line lies over the island";
        ExpectIslandClearOfTheHud(*this, "Vale", lines);
        for (const auto& [name, button] : SideButtons(*this))
            EXPECT_FALSE(lines->Overlaps(button)) << "the lines lie over " << name;
        EXPECT_GE(lines->min.y, BelowHud(*this, {"Energy"}).min.y) << "the lines reach the tab bar";

        Await("the lines to close", [&] { return !chat.ShownRect(); }, 12);
        Wait(1);
        const Rect closed = IslandOnScreen(*this, "Vale");
        for (const auto& [at, was] : {std::pair{closed.min, opened.min}, {closed.max, opened.max}}) {
            EXPECT_NEAR(at.x, was.x, 1) << "the island is not drawn where it was before the lines";
            EXPECT_NEAR(at.y, was.y, 1) << "the island is not drawn where it was before the lines";
        }
    }
}

// The map is read in place of the world: news of the world waits for the world under it, as under a popup, and news
// kept waiting so long that it is stale is dropped rather than told late. A warning shows over the map at once.
TEST_F(Journey, NewsWaitsForTheWorldWhileTheMapIsOpen) {
    EnterWorld();
    WaitForBannersToPass();
    IAnnouncements& announcements = WaitFor<OverlaySceneController>()->Announcements();
    const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
    const auto back = [&] {
        Tap("BackToWorld");
        WaitForScene(SceneName::World);
    };
    OpenMap(*this);
    announcements.AddAnnouncement({"Moonlit Glade", "New Area Discovered!", AnnouncementMessageType::Neutral});
    for (const double after : {0.5, 5.0}) {
        Wait(after);
        EXPECT_FALSE(banners.ShownRect() || Sees("Moonlit Glade")) << after << " s on the map";
    }
    back();
    WaitForText("Moonlit Glade", 1);
    // Gone out of sight when the map opens, it comes back for the rest of its time.
    OpenMap(*this);
    Wait(1);
    EXPECT_FALSE(banners.ShownRect());
    back();
    WaitForText("Moonlit Glade", 1);
    WaitForBannersToPass();

    OpenMap(*this);
    announcements.AddAnnouncement({"Quest Completed!", "Jelly for the Winter"});
    Wait(30);
    back();
    for (double after = 0; after < 3; after += 0.25) {
        Wait(0.25);
        EXPECT_FALSE(banners.ShownRect() || Sees("Quest Completed!")) << "stale news told " << after << " s back";
    }

    OpenMap(*this);
    announcements.AddAnnouncement({"Connection Lost!", "Reconnecting...", AnnouncementMessageType::QuickWarning});
    WaitForText("Connection Lost!", 1);
    ExpectNoNewsOverTheMap("a warning");
}

// A banner that comes up over the map, such as a warning of a lost connection, lies in the sea beside the island rather
// than over it, where the screen leaves room for it there.
TEST_F(Journey, ABannerOnTheMapKeepsOffTheIsland) {
    CreateReturningHero();
    controls.Place(heroId, camp, {3, 0, -30});
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {30, 31, 32, 33, 34}; });
    controls.StartQuest(heroId, bonesAndStones);
    // 9:21 and 3:4, which leave sea beside the island.
    for (const auto& [width, height] : {std::pair{1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        windowSize = {width, height};
        Restart();
        WaitForBannersToPass();
        OpenMap(*this);
        WaitFor<OverlaySceneController>()->Announcements().AddAnnouncement(
            {"Connection Lost!", "Reconnecting...", AnnouncementMessageType::Warning});
        const AnnouncementView& banners = *GetEngine().Scenes().Find<AnnouncementView>();
        Await("a banner", [&] { return banners.ShownRect().has_value(); });
        Wait(0.5);
        const std::optional<Rect> banner = banners.ShownRect();
        ASSERT_TRUE(banner);
        EXPECT_FALSE(banner->Overlaps(IslandOnScreen(*this, "Highlands"))) << "the banner lies over the island";
        for (const auto& [name, button] : SideButtons(*this))
            EXPECT_FALSE(banner->Overlaps(button)) << "the banner lies over " << name;
    }
}

TEST_F(Journey, MapNamesAreReadBetweenTheTopRowsAndTheTabBar) {
    CreateReturningHero();
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    // 9:16 and 3:4, where the HUD's rows leave gaps above the map.
    for (const auto& [width, height] : {std::pair{540, 960}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        ExpectNamesReadBetweenTopRowsAndTabBar(*this);
        // The zone titles below each island pass the tab bar as the map is dragged toward it.
        const Camera& camera = MapCamera(*this);
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE(step);
            Drag("MapTouchArea", {0, -camera.PixelSize().y / 14}, 0.3);
            Wait(1.2);
            ExpectNamesReadBetweenTopRowsAndTabBar(*this);
            ExpectNoMapNameCutByTheHud(*this);
        }
    }
}

/// Every discovered area of which half or more is in sight, between the HUD's top rows and the tab bar and clear of
/// its cards and buttons, has its name read on the map, unless the name gives way to the hero's own marker. So has one
/// of which less is in sight, where that part has room for its name clear of the HUD, the marker and the other names
/// read, a line's height from those.
void ExpectAreasInSightNamed(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = MapCamera(journey);
    SceneObject& hud = *scenes.FindObject("MapHud")->FindChild("Hud");
    const Rect seen = BelowHud(
        journey, {"Energy", "Gold", "Gems", "Health", "Experience", "Area", "Bags", "QuestLog", "QuestToggle"});
    std::vector<Rect> covers;
    for (const char* part : {"TopBar", "QuestBar", "BackToWorld", "Idle_FTUE", "ChatButton"})
        if (const SceneObject* const shown = hud.FindDescendant(part); shown && shown->IsActiveInHierarchy())
            covers.push_back(RectOf(*shown).ScreenRect());
    const std::vector<std::pair<std::string, Rect>> captioned = CaptionedButtons(hud);
    const std::vector<Rect>& markers = journey.WaitFor<MapLabelClearance>()->ShownMarkers();
    std::vector<std::pair<std::string, Rect>> read;
    for (const char* root : {"Vale", "Highlands", "Markers"})
        for (const Ref<Label>& label : scenes.FindObject(root)->GetComponentsInChildren<Label>())
            if (const CanvasGroup* const group = label->Object().GetComponentInParent<CanvasGroup>();
                !label->ShownText().empty() && group && group->Alpha() > 0.95f &&
                label->Object().Parent()->GetComponent<Canvas>() && label->Object().IsActiveInHierarchy())
                read.emplace_back(label->ShownText(), LettersOnScreen(*label, &camera));
    const auto& discovered = journey.State().discoveredAreaManager->DiscoveredAreas();
    int named = 0;
    for (const char* zone : {"Vale", "Highlands"}) {
        const auto& map = scenes.FindObject(zone)->RequireComponent<ZoneMapController>();
        for (const AreaData* const area : journey.State().areaLookup->GetZoneAreas(map.ZoneId())) {
            if (!discovered.Contains(area->AreaId()))
                continue;
            Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
            for (const Vec3& knot : area->Knots()) {
                min = glm::min(min, Vec2(knot.x, knot.z));
                max = glm::max(max, Vec2(knot.x, knot.z));
            }
            const std::string& name = journey.State().blueprintProvider->Get(Id<AreaBlueprint>(area->AreaId()))->name;
            Label* written = nullptr;
            for (const Ref<Label>& label : scenes.FindObject(zone)->GetComponentsInChildren<Label>())
                if (label->ShownText() == name)
                    written = label.Get();
            ASSERT_NE(written, nullptr) << name << " is not written on the map";
            const Rect letters = LettersOnScreen(*written, &camera);
            const Vec2 writtenAt(
                camera.WorldToScreenPoint(written->Object().GetComponentInParent<Canvas>()->Object().Position()));
            const float line = letters.Height();
            const float margin = namesOffTheHud * Canvas::ScaleFor(camera.PixelSize());
            const Vec2 besideCaption(keptBesideCaption * Canvas::ScaleFor(camera.PixelSize()), margin);
            const auto clear = [&](const Rect& box) {
                const Rect spaced{box.min - line, box.max + line}, apart{box.min - margin, box.max + margin},
                    beside{box.min - besideCaption, box.max + besideCaption};
                return box.min.x >= seen.min.x && box.min.y >= seen.min.y && box.max.x <= seen.max.x &&
                       box.max.y <= seen.max.y &&
                       std::ranges::none_of(covers, [&](const Rect& cover) { return cover.Overlaps(apart); }) &&
                       std::ranges::none_of(captioned,
                                            [&](const auto& button) { return button.second.Overlaps(beside); }) &&
                       std::ranges::none_of(markers, [&](const Rect& marker) { return marker.Overlaps(box); }) &&
                       std::ranges::none_of(read, [&](const auto& other) {
                           return other.first != name && other.second.Overlaps(spaced);
                       });
            };
            int inside = 0, inSight = 0;
            bool room = false;
            for (float x = min.x + 1; x < max.x; x += 2)
                for (float z = min.y + 1; z < max.y; z += 2) {
                    if (journey.State().areaLookup->GetArea(map.ZoneId(), {x, 0, z}) != area)
                        continue;
                    ++inside;
                    const Vec2 pixel(camera.WorldToScreenPoint(map.GetWorldMapPosition({x, 0, z})));
                    inSight += seen.Contains(pixel) &&
                               std::ranges::none_of(covers, [&](const Rect& cover) { return cover.Contains(pixel); });
                    // With a quarter of a line to spare, so that a name is not squeezed into a strip of its coast.
                    const Rect there{letters.min + pixel - writtenAt - line / 4,
                                     letters.max + pixel - writtenAt + line / 4};
                    room = room || clear(there);
                }
            if (inside == 0 || (inSight * 2 < inside && !room))
                continue;
            if (!room && std::ranges::any_of(markers, [&](const Rect& marker) { return marker.Overlaps(letters); }))
                continue;
            ++named;
            EXPECT_GT(NameOpacity(journey, name), 0.95f) << name << " is in sight but not named";
        }
    }
    EXPECT_GT(named, 0) << "no area is in sight";
}

// On phones and tablets, near and farthest out and with the map dragged so that one island is seen only in part, every
// area in sight is named, in letters large enough to read, clear of the HUD, and no two names run together.
TEST_F(Journey, EveryAreaInSightIsNamedReadably) {
    CreateReturningHero();
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    controls.Place(heroId, meadow, {-8, 0, -4});
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        WaitForBannersToPass();
        Wait(1);
        {
            SCOPED_TRACE("opened");
            ExpectMapTextReadable(*this);
            ExpectNoMapNameCutByTheHud(*this);
            ExpectMapNamesApart(*this);
            ExpectAreasInSightNamed(*this);
        }
        // The first island low on the screen, the second one's south under the HUD's top rows and cards.
        const Camera& camera = MapCamera(*this);
        Drag("MapTouchArea", {0, -camera.PixelSize().y * 0.3f}, 0.5);
        Wait(2.5);
        {
            SCOPED_TRACE("dragged");
            ExpectMapTextReadable(*this);
            ExpectNoMapNameCutByTheHud(*this);
            ExpectMapNamesApart(*this);
            ExpectAreasInSightNamed(*this);
        }
        GetEngine().GetPlatform().GetInput().Inject(WheelEvent{-10});
        Wait(3);
        {
            SCOPED_TRACE("farthest");
            ExpectMapTextReadable(*this);
            ExpectNoMapNameCutByTheHud(*this);
            ExpectMapNamesApart(*this);
            ExpectAreasInSightNamed(*this);
        }
    }
}

TEST_F(Journey, MapMarkersAndCamera) {
    CreateReturningHero();
    controls.CompleteQuest(heroId, 23);
    controls.CompleteQuest(heroId, 25);
    controls.StartQuest(heroId, 138);
    controls.FinishObjectives(heroId, 138);
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    EnterWorld();
    const auto stranger = controls.AddScriptedHero("Orrin");
    controls.Place(stranger, meadow, {0, 0, -10});
    controls.Walk(stranger, {-12, 0, -7}, 1);
    OpenMap(*this);
    Wait(2);
    WaitForBannersToPass();
    Shot("map-markers");
    ExpectNoMapNameCutByTheHud(*this);

    const auto markers = WaitFor<WorldObjectsWorldMapView>();
    const Camera& camera = MapCamera(*this);
    EXPECT_LT(Apart(markers->TryGetTransform(heroId)->Position(), HeroPosition()), 0.1f);
    EXPECT_NEAR(camera.Object().Position().x, HeroPosition().x, 0.1f);
    const SceneObject& other = *markers->TryGetTransform(stranger);
    EXPECT_LT(Apart(other.Position(), {-12, 0, -7}), 0.1f);
    EXPECT_EQ(other.Parent()->GetComponentInChildren<Label>()->ShownText(), "Orrin");
    // Another hero's name is written as large as a quest giver's, near and farthest out.
    const auto strangerToGiver = [&] {
        const SceneObject* giver = nullptr;
        for (const auto& marker : markers->Object().FindChild("Givers")->Children())
            if (marker->IsActiveInHierarchy() && marker->FindDescendant("Name")->IsActiveInHierarchy())
                giver = marker->FindDescendant("Name");
        if (!giver)
            throw ArgumentError("No giver's name is shown");
        return OnScreen(RectOf(*other.Parent()->GetComponentInChildren<Label>()), camera).Height() /
               OnScreen(RectOf(*giver), camera).Height();
    };
    EXPECT_GT(strangerToGiver(), 0.95f) << "near";

    std::vector<std::string> marked;
    for (const auto& marker : markers->Object().FindChild("Givers")->Children())
        for (const char* const icon : {"Available", "Return"})
            if (marker->FindChild(icon)->IsActiveInHierarchy())
                marked.push_back(marker->FindDescendant("Name")->RequireComponent<Label>().Text() + ": " + icon);
    EXPECT_THAT(marked, testing::UnorderedElementsAre("Elder Maren: Return", "Wren the Herbalist: Available"));
    // A giver's name keeps its size beside the badge, however far out the map is drawn.
    const auto nameToBadge = [&] {
        std::vector<float> ratios;
        for (const auto& marker : markers->Object().FindChild("Givers")->Children())
            for (const char* const icon : {"Available", "Return"})
                if (SceneObject* const badge = marker->FindChild(icon); badge->IsActiveInHierarchy())
                    ratios.push_back(OnScreen(RectOf(*marker->FindDescendant("Name")), camera).Height() /
                                     OnScreen(RectOf(*badge), camera).Height());
        return ratios;
    };
    const std::vector<float> nearRatios = nameToBadge();
    ASSERT_FALSE(nearRatios.empty());

    // The map follows the finger and coasts on.
    const Vec2 middle = camera.PixelSize() / 2.0f;
    const Vec3 grabbed = camera.ScreenToWorldPoint(middle);
    PressAt(middle);
    for (float step = 1; step <= 15; ++step)
        MoveFinger(middle - Vec2(0, 10 * step));
    Lift();
    const Vec2 fingerEnd = middle - Vec2(0, 150);
    EXPECT_LT(Apart(camera.ScreenToWorldPoint(fingerEnd), grabbed), 5);
    Wait(2);
    EXPECT_GT(camera.ScreenToWorldPoint(fingerEnd).z, grabbed.z + 3);
    Shot("map-vale");
    ExpectNoMapNameCutByTheHud(*this);
    // The second island's south, seen below the HUD, is named, and so is each area of the first.
    ExpectAreasInSightNamed(*this);
    ExpectMapTextReadable(*this);

    // The wheel zooms about the pointer, within limits; so does a pinch.
    Input& input = GetEngine().GetPlatform().GetInput();
    const Vec3 pointedAt = camera.ScreenToWorldPoint(fingerEnd);
    const float zoom = camera.OrthographicSize();
    input.Inject(PointerEvent{PointerAction::Move, mousePointerId, fingerEnd});
    input.Inject(WheelEvent{1});
    Wait(2);
    EXPECT_NEAR(camera.OrthographicSize(), zoom - 20, 3);
    EXPECT_LT(Apart(camera.ScreenToWorldPoint(fingerEnd), pointedAt), 1.5f);
    for (int step = 0; step <= 20; ++step, Frame()) {
        const auto action = step == 0 ? PointerAction::Down : step < 20 ? PointerAction::Move : PointerAction::Up;
        const Vec2 reach(210 - 10 * step, 0);
        input.Inject(PointerEvent{action, 1, middle - reach});
        input.Inject(PointerEvent{action, 2, middle + reach});
    }
    Wait(2);
    // The zooms are set for 9:16; a slimmer phone zooms out at least as far, so that it sees as much across. Farthest
    // out, the map fills the screen across.
    const float slim = std::max(1.0f, 9.0f / 16 / camera.Aspect());
    EXPECT_NEAR(camera.OrthographicSize(), WaitFor<WorldMapCameraController>()->FarZoom(), 1);

    input.Inject(WheelEvent{-10});
    Wait(2);
    Shot("map-far");
    EXPECT_GT(strangerToGiver(), 0.95f) << "farthest out";
    ExpectNoMapNameCutByTheHud(*this);
    ExpectMapNamesApart(*this);
    ExpectMapTextReadable(*this);
    ExpectAreasInSightNamed(*this);
    const std::vector<float> farRatios = nameToBadge();
    ASSERT_EQ(farRatios.size(), nearRatios.size());
    for (std::size_t index = 0; index < farRatios.size(); ++index)
        EXPECT_NEAR(farRatios[index], nearRatios[index], 0.02f * nearRatios[index]) << "a giver's name grows apart";

    // Thrown away nearer than the authored farthest zoom, where nothing holds the whole map in view, it is brought back
    // by the soft bounds until land is in view.
    for (int notch = 0; notch < 10 && camera.OrthographicSize() > 120 * slim - 10; ++notch) {
        input.Inject(WheelEvent{1});
        Wait(1);
    }
    const float near = camera.OrthographicSize();
    ASSERT_LT(near, 120 * slim);
    for (const float direction : {-1.0f, 1.0f}) {
        for (int throws = 0; throws < 3; ++throws)
            Drag("MapTouchArea", {camera.PixelSize().x * direction, 0}, 0.07);
        Wait(4);
        EXPECT_NEAR(camera.OrthographicSize(), near, 1);
        EXPECT_LT(std::abs(camera.Object().Position().x), 11 + camera.OrthographicSize() * camera.Aspect());
    }

    // Well nearer than the farthest zoom, which fits the whole map to the screen's shape.
    input.Inject(WheelEvent{5});
    Wait(2);
    Camera& sized = MapCamera(*this);
    const auto across = [&](int height) {
        sized.SetTextureSize(90, height);
        Frame();
        return sized.OrthographicSize() * sized.Aspect();
    };
    EXPECT_NEAR(across(200), across(160), 0.5f) << "a slim phone sees as wide a map";
}

TEST_F(Journey, AreaNamesGiveWayToTheHerosMarker) {
    CreateReturningHero();
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22}; });
    // On the village's name, which the map centres on with the hero.
    controls.Place(heroId, village, {0, 0, -47});
    EnterWorld();
    Wait(5);
    OpenMap(*this);
    Wait(2);
    Shot("map-hero-on-a-name");

    // The village's name, whose place lies under the marker, is written elsewhere in the village, clear of it.
    ExpectAreaNamesRead(*this, {18, 19, 20, 21, 22});
    for (const auto& label : GetEngine().Scenes().FindAll<Label>())
        if (label->Text() == "Hearthwick" && label->Object().GetComponentInParent<Canvas>()->IsInWorld())
            for (const Rect& marker : WaitFor<MapLabelClearance>()->ShownMarkers())
                EXPECT_FALSE(marker.Overlaps(LettersOnScreen(*label, &MapCamera(*this)))) << "under the marker";

    // Moved aside, the names that run past the edge fade, and only those; so does the zone's title with its plate.
    const Camera& camera = MapCamera(*this);
    const Rect screen{{0, 0}, camera.PixelSize()};
    const SceneObject& map = *camera.Object().Parent();
    const auto cutNames = [&] {
        std::vector<std::string> cut;
        for (const auto& label : GetEngine().Scenes().FindAll<Label>()) {
            const auto* const group = label->Object().GetComponentInParent<CanvasGroup>();
            if (!label->Object().GetComponentInParent<Canvas>()->IsInWorld() || !group || label->ShownText().empty() ||
                !label->Object().IsWithin(map))
                continue;
            // With the plate that it is written on, if any.
            Rect box = LettersOnScreen(*label, &camera);
            if (SceneObject* const plate = label->Object().Parent(); !plate->GetComponent<Canvas>()) {
                const Rect under = OnScreen(RectOf(*plate), camera);
                box = {glm::min(box.min, under.min), glm::max(box.max, under.max)};
            }
            const bool within =
                box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.max.x && box.max.y <= screen.max.y;
            if (!within && box.Overlaps(screen)) {
                cut.push_back(label->ShownText());
                EXPECT_LT(group->Alpha(), 0.05f) << label->ShownText();
            }
        }
        return cut;
    };
    bool anyCut = false;
    for (int step = 0; step < 8 && !anyCut; ++step) {
        Drag("MapTouchArea", {camera.PixelSize().x / 16, 0}, 0.3);
        Wait(1.5);
        anyCut = !cutNames().empty();
    }
    EXPECT_TRUE(anyCut) << "a name runs past the edge";
    // Then step by step until the zone's plate, but not yet its title's letters, runs past the edge.
    const auto title = [&](bool withPlate) {
        for (const auto& label : GetEngine().Scenes().FindAll<Label>())
            if (label->ShownText() == "Greenhollow Vale")
                return OnScreen(withPlate ? RectOf(*label->Object().Parent()) : RectOf(*label), camera);
        throw ArgumentError("The zone has no title");
    };
    // The steps above are wider than the plate's margin round the title, and on some screens the last of them carries
    // both past the edge at once: from there it steps back until the plate is whole again.
    const auto step = [&](float pixels) {
        Drag("MapTouchArea", {pixels, 0}, 0.1);
        Wait(0.3);
    };
    for (int back = 0; back < 200 && title(true).max.x > screen.max.x; ++back)
        step(-4);
    ASSERT_LE(title(true).max.x, screen.max.x);
    for (int forth = 0; forth < 200 && title(true).max.x <= screen.max.x; ++forth)
        step(4);
    ASSERT_GT(title(true).max.x, screen.max.x);
    ASSERT_LE(title(false).max.x, screen.max.x);
    Wait(1);
    EXPECT_THAT(cutNames(), testing::Contains("Greenhollow Vale")) << "the zone's title runs past the edge";
}

TEST_F(Journey, ANameFadedWhereItCannotBeWrittenLeavesItsSpotToTheOthers) {
    CreateReturningHero();
    controls.Edit(heroId,
                  [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {18, 19, 20, 21, 22, 30, 31, 32, 33, 34}; });
    // The village's name, whose place lies under the hero's marker, is written elsewhere in the village.
    controls.Place(heroId, village, {0, 0, -47});
    const auto labelOf = [&](std::string_view name) -> Label& {
        for (const auto& label : GetEngine().Scenes().FindAll<Label>(Inactive::Include))
            if (label->Text() == name && label->Object().GetComponentInParent<Canvas>()->IsInWorld())
                return *label;
        throw ArgumentError("No name " + std::string(name) + " is written on the map");
    };
    const auto canvasOf = [&](std::string_view name) -> SceneObject& {
        return labelOf(name).Object().GetComponentInParent<Canvas>()->Object();
    };
    EnterWorld();
    Wait(5);
    OpenMap(*this);
    Wait(2);
    const Vec3 written = canvasOf("Hearthwick").Position();
    const Rect letters = LettersOnScreen(labelOf("Hearthwick"), &MapCamera(*this));
    ASSERT_GT(NameOpacity(*this, "Hearthwick"), 0.95f);
    const std::vector<Rect> markers = WaitFor<MapLabelClearance>()->ShownMarkers();
    ASSERT_EQ(markers.size(), 1u);
    const Rect marker = markers.front();
    // The name of an area of the other island that is out of sight, and so read nowhere.
    std::string away;
    float awayHeight = 0;
    for (const Ref<Label>& label : GetEngine().Scenes().FindObject("Highlands")->GetComponentsInChildren<Label>())
        if (const Rect at = LettersOnScreen(*label, &MapCamera(*this));
            !label->ShownText().empty() && label->Object().Parent()->GetComponent<Canvas>() &&
            at.min.y > MapCamera(*this).PixelSize().y) {
            away = label->ShownText();
            awayHeight = at.Height();
        }
    ASSERT_FALSE(away.empty());
    const Vec3 markerAt = GetEngine().Scenes().Find<LocalPlayerWorldMapView>()->Object().Position();
    ASSERT_GT(written.z - markerAt.z, 1);
    const float perUnit = (letters.Center().y - marker.Center().y) / (written.z - markerAt.z);
    Quit();

    // Again, with that name faded out where it would lie on the marker, a little above it, as one that ran under it
    // as the map moved: there it cannot be written, and it keeps the village's name from nothing.
    EnterWorld();
    Wait(5);
    SceneObject& ghost = canvasOf(away);
    const float above = marker.max.y + awayHeight / 4;
    ghost.SetPosition({markerAt.x, written.y, markerAt.z + (above - marker.Center().y) / perUnit});
    ghost.RequireComponent<CanvasGroup>().SetAlpha(0);
    OpenMap(*this);
    Wait(2);
    const Rect faded = LettersOnScreen(labelOf(away), &MapCamera(*this));
    ASSERT_TRUE(faded.Overlaps(marker)) << away << " has not been laid on the marker";
    ASSERT_TRUE(Grown(faded, std::max(faded.Height(), letters.Height())).Overlaps(letters))
        << away << " has not been laid by where the village's name is written";
    EXPECT_LT(NameOpacity(*this, away), 0.05f) << away << " is written on the hero's marker";
    EXPECT_LT(glm::distance(canvasOf("Hearthwick").Position(), written), 0.01f)
        << "the village's name keeps off a name that is not written";
    EXPECT_GT(NameOpacity(*this, "Hearthwick"), 0.95f);
}

TEST_F(Journey, MapOfTheSecondZone) {
    CreateReturningHero();
    controls.Place(heroId, camp, {3, 0, -30});
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {30, 31, 32, 33, 34}; });
    controls.StartQuest(heroId, bonesAndStones);
    EnterWorld();
    OpenMap(*this);
    Shot("map-highlands");
    ExpectBannerOffQuestMarksAndTheHud();
    ExpectAreaNamesRead(*this, {30, 31, 32, 33, 34});
    const auto markers = WaitFor<WorldObjectsWorldMapView>();
    const Vec3 onMap = markers->TryGetTransform(heroId)->Position();
    EXPECT_LT(Apart(onMap, {3, 0, 98}), 0.5f);
    EXPECT_LT(Apart(markers->GetZonePosition(2, onMap), HeroPosition()), 0.01f);

    // A quest of the other zone is located there.
    Locate(*this, welcome);
    Wait(1);
    EXPECT_LT(MapCamera(*this).Object().Position().z, 50) << "over the first zone";
    const Ref<LineRenderer> line = WaitFor<AreaPinger>()->Object().GetComponentInChildren<LineRenderer>();
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_EQ(line->Positions().size(), State().areaLookup->GetArea(village)->Knots().size());
    Wait(3);
    EXPECT_FALSE(line->IsEnabled());

    // And one of this zone is located here.
    Locate(*this, bonesAndStones);
    Wait(1);
    Shot("map-highlands-pings", 0);
    EXPECT_GT(MapCamera(*this).Object().Position().z, 64);
    EXPECT_TRUE(line->IsEnabled());
}

/// A located place is seen on its island, clear of the HUD and in the middle across the screen. Every shape that
/// flashes lies between the HUD's top parts and the tab bar too, and the island's title is read.
void ExpectIslandOfLocatedPlaceInSight(Journey& journey, const char* zone, std::string_view title) {
    const Camera& camera = MapCamera(journey);
    const Rect seen = BelowHud(journey, {"Energy", "Gold", "Gems", "Health", "Experience", "QuestBar", "Area", "Bags"});
    const Vec3 middle = journey.GetEngine().Scenes().FindObject(zone)->Position();
    const float unit = camera.WorldToScreenPoint(middle + Axis::right).x - camera.WorldToScreenPoint(middle).x;
    ExpectIslandClearOfTheHud(journey, zone);
    EXPECT_NEAR(IslandOnScreen(journey, zone).Center().x, seen.Center().x, 2 * unit)
        << "the island lies off the middle";
    EXPECT_GT(NameOpacity(journey, title), 0.95f) << "the island's title is not read";
    for (const auto& line : journey.WaitFor<AreaPinger>()->Object().GetComponentsInChildren<LineRenderer>())
        if (line->IsEnabled())
            for (const Vec3& point : line->Positions()) {
                const Vec2 pixel(camera.WorldToScreenPoint(point));
                EXPECT_TRUE(pixel.x >= seen.min.x - 1 && pixel.x <= seen.max.x + 1 && pixel.y >= seen.min.y - 1 &&
                            pixel.y <= seen.max.y + 1)
                    << "a flashing shape lies out of sight";
            }
}

TEST_F(Journey, ALocatedPlaceIsSeenOnItsIsland) {
    CreateReturningHero();
    for (const auto quest : {welcome, Id<QuestBlueprint>(25), Id<QuestBlueprint>(138)})
        controls.CompleteQuest(heroId, quest);
    controls.StartQuest(heroId, millpond);
    controls.StartQuest(heroId, bonesAndStones);
    controls.Place(heroId, camp, {3, 0, -30});
    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.discoveredAreas = {30, 31, 32, 33, 34}; });
    // 9:16, 9:21 and 3:4: the island is higher than the part of the screen where the map is seen, about as high, and
    // lower; narrower than the screen or wider.
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 2400}, {1536, 2048}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        OpenMapIn(*this, {width, height});
        WaitForBannersToPass();
        // Places on the first island's west and in its village, from the second island; then the three fields low on
        // the second island.
        Locate(*this, millpond);
        Wait(1.5);
        ExpectIslandOfLocatedPlaceInSight(*this, "Vale", "Greenhollow Vale");
        Locate(*this, bonesAndStones);
        Wait(1.5);
        ExpectIslandOfLocatedPlaceInSight(*this, "Highlands", "Emberfall Highlands");
    }
}

} // namespace tolvaris
