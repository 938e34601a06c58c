#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/art/objects/WorldObjectVisualBase.h"
#include "game/overlay/TooltipManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/ui/tooltips/TooltipViewBase.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/hud/FadesUnderCards.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/journeys/Journey.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr Id<QuestBlueprint> slimeQuest{25};
constexpr Id<WorldObjectInstanceBlueprint> pim{103};
constexpr Id<AreaBlueprint> village{18};
constexpr Id<ItemBlueprint> wisp{211};

Ref<WorldObjectView> ViewOf(Journey& journey, Id<WorldObjectInstanceBlueprint> id) {
    for (const Ref<WorldObjectView>& view : journey.GetEngine().Scenes().FindAll<WorldObjectView>())
        if (view->WorldObject()->id == id)
            return view;
    journey.Fail(fmt::format("World object {} has no view", id));
}

Vec2 Pixel(const Camera& camera, Vec3 world) {
    return Vec2(camera.WorldToViewportPoint(world)) * camera.PixelSize();
}

/// A mark that says a mob has noticed the hero, in pixels, wherever it is drawn: in the world or over it.
struct AlarmMark {
    Rect rect;
    bool inWorld;
    /// False while a mark in the world is kept out of sight at the screen's edge.
    bool shown;
};

std::vector<AlarmMark> AlarmMarksDrawn(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Camera& camera = *Camera::Main(scenes);
    std::vector<SceneObject*> roots;
    for (const Ref<WorldObjectView>& view : scenes.FindAll<WorldObjectView>())
        roots.push_back(&view->Object());
    for (const Ref<SceneObject>& plate : scenes.FindObject("NamePlates")->Children())
        roots.push_back(plate.Get());
    std::vector<AlarmMark> marks;
    for (SceneObject* const root : roots)
        for (const char* name : {"Attention", "Aggroed"})
            if (SceneObject* const mark = root->FindDescendant(name, Inactive::Skip))
                for (const Ref<RectTransform>& rect : mark->GetComponentsInChildren<RectTransform>())
                    if (!rect->IsCanvas()) {
                        const bool inWorld = rect->Object().GetComponentInParent<Canvas>()->IsInWorld();
                        const auto* const keeper = rect->Object().GetComponentInParent<StaysWholeOnScreen>();
                        marks.push_back({inWorld ? OnScreen(*rect, camera) : rect->ScreenRect(), inWorld,
                                         !keeper || keeper->IsShown()});
                        break;
                    }
    return marks;
}

std::vector<Rect> AlarmMarks(Journey& journey) {
    std::vector<Rect> marks;
    for (const AlarmMark& mark : AlarmMarksDrawn(journey))
        marks.push_back(mark.rect);
    return marks;
}

/// The text and quest marks of the name plates that a player can see, in pixels, by the name they show.
std::vector<std::pair<std::string, Rect>> VisiblePlates(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    SceneObject* const canvas = scenes.FindObject("NamePlates");
    std::vector<std::pair<std::string, Rect>> plates;
    for (const VisibleWidget& widget : scenes.System<UiSystem>().VisibleWidgets()) {
        SceneObject& object = widget.rect.Object();
        auto* const label = object.GetComponent<Label>();
        if (!object.IsWithin(*canvas) || !(object.Name() == "Objective" || (label && !label->ShownText().empty())))
            continue;
        Rect shown = widget.rect.ScreenRect();
        if (label) {
            const float half = 0.5f * std::min(label->PreferredWidth(), widget.rect.Size().x) * shown.Width() /
                               std::max(widget.rect.Size().x, 1.0f);
            shown = {{shown.Center().x - half, shown.min.y}, {shown.Center().x + half, shown.max.y}};
        }
        SceneObject* plate = &object;
        while (plate->Parent() != canvas)
            plate = plate->Parent();
        plates.emplace_back(label ? label->ShownText() : plate->Name(), shown);
    }
    return plates;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect shared = a.Intersection(b);
    return shared.Width() > 1 && shared.Height() > 1;
}

TEST_F(Journey, AlarmMarksStandJustOverTheirMobAndClearOfPlates) {
    CreateReturningHero();
    // The quest asks for slimes, so that their plates carry a quest mark under the alarm.
    controls.StartQuest(heroId, slimeQuest);
    EnterWorld();
    const auto slime = ViewOf(*this, firstSlime);
    const Aggro& aggro = *slime->Object().GetComponentInChildren<Aggro>();
    const float height = slime->Object().GetComponentInChildren<WorldObjectVisualBase>()->Height();

    // Checks a few frames: the mark stands just over the slime's head, its name and quest mark over the mark while
    // they show, and no plate runs into the mark or covers the slime.
    const auto check = [&](std::string_view where, bool nameShows) {
        for (int frame = 0; frame < 20; ++frame) {
            Wait(0.05);
            const Camera& camera = *Camera::Main(GetEngine().Scenes());
            const Vec3 feet = slime->Object().Position();
            const Vec2 head = Pixel(camera, feet + Axis::up * height);
            const float metre = glm::distance(head, Pixel(camera, feet + Axis::up * (height + 1)));
            // Another slime may have noticed the hero too: the mark is the one nearest over this one.
            const std::vector<Rect> marks = AlarmMarks(*this);
            ASSERT_FALSE(marks.empty()) << where;
            const Rect& mark = *std::ranges::min_element(
                marks, {}, [&](const Rect& box) { return glm::distance(box.Center(), head + Vec2(0, metre / 2)); });
            EXPECT_GE(mark.min.y, head.y - 2) << where << ": the mark sinks into the slime, frame " << frame;
            EXPECT_LT(mark.min.y - head.y, 0.5f * metre)
                << where << ": the mark floats far over the slime, frame " << frame;
            const auto plates = VisiblePlates(*this);
            if (nameShows)
                EXPECT_TRUE(std::ranges::any_of(plates,
                                                [&](const auto& plate) {
                                                    return plate.first == "Slime" &&
                                                           std::abs(plate.second.Center().x - head.x) < metre &&
                                                           plate.second.min.y >= mark.max.y;
                                                }))
                    << where << ": the slime's name is not seen over its mark, frame " << frame;
            const Vec2 bottom = Pixel(camera, feet);
            const float halfWidth = 0.35f * (head.y - bottom.y);
            const Rect body{{bottom.x - halfWidth, bottom.y}, {bottom.x + halfWidth, head.y}};
            for (const auto& [text, box] : plates) {
                EXPECT_FALSE(Overlap(box, mark)) << where << ": \"" << text << "\" runs into the mark, frame " << frame;
                EXPECT_FALSE(Overlap(box, body)) << where << ": \"" << text << "\" covers the slime, frame " << frame;
            }
        }
    };

    // By the signpost, which is in focus, the slime up the road notices the hero.
    WalkTo({2, 0, -25});
    Wait(3);
    ASSERT_TRUE(aggro.HasAttention().Value());
    check("noticed", true);
    Shot("alarm-under-plate", 0);

    // It comes to stand in front of the hero, where its plate gives way to him.
    WalkTo({0, 0, -20});
    WalkTo({-0.3f, 0, -15});
    ASSERT_TRUE(aggro.IsAggroed().Value());
    Wait(2);
    check("giving chase", false);
    WaitForTheHudToSettle();
    Shot("alarm-giving-chase", 0);
}

TEST_F(Journey, AlarmMarksStayWholeAtTheScreensEdge) {
    CreateReturningHero();
    EnterWorld();
    const auto slime = ViewOf(*this, firstSlime);
    const float height = slime->Object().GetComponentInChildren<WorldObjectVisualBase>()->Height();
    // By the signpost, the slime up the road notices the hero; the player zooms in, and drags the view across so that
    // the slime passes out over each side of the screen in turn.
    WalkTo({2, 0, -25});
    Wait(3);
    ASSERT_TRUE(slime->Object().GetComponentInChildren<Aggro>()->HasAttention().Value());
    GetEngine().GetPlatform().GetInput().Inject(WheelEvent{100});
    Wait(2);
    // Above the joystick, which would take the finger to walk.
    const Vec2 middle(ScreenPoint({0.5f, 0}).x,
                      RectOf(WaitFor("Joystick")).ScreenRect().max.y + ScreenPoint({0, 0.03f}).y);
    const float width = ScreenPoint({1, 0}).x;
    const Vec3 standing = HeroPosition();
    bool nearTheEdge = false;
    for (const float side : {-1.0f, 1.0f}) {
        // From one side of the screen to the other, as far as the view pans.
        PressAt(middle - Vec2(side * 0.4f * width, 0));
        for (int step = 1; step <= 80; ++step) {
            MoveFinger(middle + Vec2(side * (0.01f * static_cast<float>(step) - 0.4f) * width, 0));
            Wait(0.05);
            const Camera& camera = *Camera::Main(GetEngine().Scenes());
            const Vec2 screen = camera.PixelSize();
            const float head = Pixel(camera, slime->Object().Position() + Axis::up * height).x;
            for (const auto& [mark, inWorld, shown] : AlarmMarksDrawn(*this)) {
                nearTheEdge = nearTheEdge || head < mark.Width() || head > screen.x - mark.Width();
                if (inWorld && shown)
                    ASSERT_TRUE(mark.min.x >= -1 && mark.min.y >= -1 && mark.max.x <= screen.x + 1 &&
                                mark.max.y <= screen.y + 1)
                        << "the edge cuts a mark at " << mark.min.x << ", " << mark.min.y << " to " << mark.max.x
                        << ", " << mark.max.y << ", step " << step << " to the " << (side < 0 ? "left" : "right");
            }
        }
        Lift();
    }
    EXPECT_THAT(HeroPosition(), IsNear(standing, 0.01)) << "the finger walked the hero";
    EXPECT_TRUE(nearTheEdge) << "the slime never came to the screen's edge";
}

TEST_F(Journey, NoPlateShowsInTheHudsTopBand) {
    windowSize = {540, 960};
    CreateReturningHero();
    for (const char* name : {"Ysolde", "Redhand Fan", "Borin the Younger"})
        controls.Place(controls.AddScriptedHero(name, HeroClass::Mage, 3), village, {4, 0, -22.4f});
    EnterWorld();
    // The bars along the top, down to the area's name and the bag counts, and the screen's width beside them.
    float bandBottom = std::numeric_limits<float>::max();
    for (const char* part :
         {"Hud/Energy", "Hud/Gold", "Hud/Gems", "Hud/Health", "Hud/Experience", "Hud/Area", "Hud/Bags"})
        bandBottom = std::min(bandBottom, RectOf(WaitFor(part)).ScreenRect().min.y);
    int shown = 0, inTheBand = 0;
    const auto look = [&](std::string_view where) {
        for (int frame = 0; frame < 30; ++frame) {
            Wait(0.1);
            for (const auto& [text, box] : VisiblePlates(*this)) {
                ++shown;
                if (box.max.y > bandBottom + 1 && inTheBand++ < 5)
                    ADD_FAILURE() << "\"" << text << "\" in the top band " << where;
            }
        }
    };
    // By the signpost, the player drags the view back along the road: the slime up the road comes under the bars.
    WalkTo({4, 0, -27});
    Drag("CameraTouchArea", {0, 300});
    look("with the view dragged back");
    // Along the road out of the village and back, mobs and heroes pass under the top of the screen.
    for (const Vec3& spot : {Vec3(4, 0, -27), Vec3(2, 0, -25), Vec3(0, 0, -20), Vec3(-6, 0, -30), Vec3(8, 0, -36)}) {
        WalkTo(spot);
        look(fmt::format("by {}, {}", spot.x, spot.z));
    }
    EXPECT_GT(shown, 0);
}

/// While the trader's sheet bears his name his own plate is put away: no other name stands in its place, on his head or
/// right over it, where it would read as his.
void ExpectNoNameOverTheTrader(Journey& journey) {
    SceneManager& scenes = journey.GetEngine().Scenes();
    const Rect drawn = DrawnOnScreen(*Camera::Main(scenes), ViewOf(journey, pim)->Object());
    ASSERT_FALSE(drawn.IsEmpty()) << "the trader is drawn";
    const Rect head{{drawn.min.x, drawn.max.y - drawn.Height() / 3}, drawn.max};
    for (const Ref<WorldObjectInterfaceView>& plate : scenes.FindAll<WorldObjectInterfaceView>()) {
        const std::optional<Rect> name = plate->Object().IsActiveInHierarchy() ? plate->TextRect() : std::nullopt;
        if (!name || plate->Object().RequireComponent<CanvasGroup>().Alpha() == 0)
            continue;
        const float middle = name->Center().x;
        EXPECT_FALSE(Overlap(*name, head) ||
                     (middle >= head.min.x && middle <= head.max.x && name->min.y >= head.max.y - 1 &&
                      name->min.y < head.max.y + name->Height()))
            << plate->Object().Path() << " at " << name->min.x << ".." << name->max.x << ", " << name->min.y << ".."
            << name->max.y << " stands over the trader's head, at " << head.min.x << ".." << head.max.x << ", "
            << head.min.y << ".." << head.max.y;
    }
}

/// On a tall phone, whose world above the trading sheet has room for names and cards, the hero trades with Pim while a
/// passer-by stands `across` and `behind` metres off the trader's stall.
void TradeWithAPasserByBehind(Journey& journey, float across, float behind) {
    journey.windowSize = {1080, 2400};
    journey.CreateReturningHero();
    journey.controls.PlaceAt(journey.heroId, pim, {-1.5f, 0, -1});
    journey.EnterWorld();
    const Vector3f stall = journey.State().blueprintProvider->Get(pim)->position;
    journey.controls.Place(journey.controls.AddScriptedHero("Ysolde", HeroClass::Mage, 3), village,
                           {stall.x + across, stall.y, stall.z + behind});
    journey.Await("the passer-by", [&] { return journey.GetEngine().Scenes().FindAll<HeroView>().size() == 1; });
    journey.Wait(4);
    journey.Tap("Interact");
    journey.WaitForText("Fine goods");
}

TEST_F(Journey, NoNameStandsOverTheTraderWhileHeTrades) {
    // A passer-by right behind the trader, whose name would float over the trader's head.
    TradeWithAPasserByBehind(*this, 1.2f, 2);
    for (int frame = 0; frame < 20; ++frame) {
        Wait(0.1);
        ExpectNoNameOverTheTrader(*this);
    }
}

TEST_F(Journey, TooltipsOverTheWorldLeaveItsPeopleAndPlatesInSight) {
    // A passer-by beyond the trader, whose name shows over the world above the sheet, beside an item's cards.
    TradeWithAPasserByBehind(*this, 1.6f, 3.5f);
    Wait(1.5);
    Press(*WaitFor("Offers").Children().at(0)->FindDescendant("Product"));
    WaitForText("Training Sword");
    Wait(1);
    Shot("vendor-tooltip-tall", 0);
    ExpectNamesReadAsTheirOwners("beside the trading sheet");
    const Camera& camera = *Camera::Main(GetEngine().Scenes());
    const Vec3 feet = ViewOf(*this, pim)->Object().Position();
    const Rect trader{Pixel(camera, feet) - Vec2(40, 0), Pixel(camera, feet + Axis::up * 2.2f) + Vec2(40, 0)};
    const auto plates = VisiblePlates(*this);
    // The sheet's title names the trader: his plate over the house does not say it again.
    EXPECT_FALSE(std::ranges::any_of(plates, [](const auto& plate) { return plate.first == "Pim the Trader"; }));
    ExpectNoNameOverTheTrader(*this);
    const auto cards = GetEngine().Scenes().FindAll<TooltipViewBase>();
    // Else nothing below is checked.
    ASSERT_FALSE(cards.empty()) << "the item's card shows";
    ASSERT_FALSE(plates.empty()) << "a plate shows beside the trading sheet";
    for (const Ref<TooltipViewBase>& card : cards) {
        const Rect box = RectOf(card->Object()).ScreenRect();
        EXPECT_FALSE(Overlap(box, trader)) << card->Object().Name() << " covers the trader";
        for (const auto& [text, plate] : plates)
            EXPECT_FALSE(Overlap(box, plate)) << card->Object().Name() << " covers \"" << text << "\"";
    }
    ExpectTextClearOfCards({"Vendor/Title", "Vendor/Message"});
    Lift();
}

TEST_F(Journey, AHiddenPersonKeepsNoTooltipsOut) {
    // A trader of a spawn in its quiet phase stays in the scene, shrunk to nothing.
    CreateReturningHero();
    controls.PlaceAt(heroId, pim, {-1.5f, 0, -1});
    EnterWorld();
    Wait(2);
    WorldObjectView& trader = *ViewOf(*this, pim);
    const TooltipKeepOut& keepOut = trader.Object().RequireComponent<TooltipKeepOut>();
    for (const bool visible : {true, false, true}) {
        SCOPED_TRACE(visible ? "shown" : "hidden");
        trader.SetVisible(visible, VisibilitySource::Default);
        Wait(1.5);
        EXPECT_EQ(keepOut.ScreenRect().has_value(), visible);
    }
}

/// On a small phone the signpost's name gives way to the slime behind it and the Idle button, and no plate would show
/// by the village square to be covered: a tablet and a tall phone leave it room, and it shows on arrival there.
void HoldCardsOverTheSquare(Journey& journey, std::pair<int, int> window, std::string_view shot) {
    journey.windowSize = window;
    const Guid worn = journey.EnterWorldWearing(wisp, 5);
    {
        const auto shown = VisiblePlates(journey);
        ASSERT_TRUE(std::ranges::any_of(shown, [](const auto& plate) { return plate.first == "Signpost"; }))
            << "where there is room, the signpost's name shows on arrival";
    }
    // An item's card and its skill's card, held over the village square among the Elder, the trader and the signpost:
    // a plate that they would half cover fades.
    journey.PressAt(journey.ScreenPoint({0.5f, 0.62f}));
    journey.GetEngine().Scenes().Find<TooltipManager>()->ShowItemPreview(journey.State().inventoryState->FindItem(worn),
                                                                         nullptr);
    journey.WaitFor("SkillTooltip");
    journey.Wait(1);
    journey.Shot(shot, 0);
    const auto plates = VisiblePlates(journey);
    const auto cards = journey.CardFaces();
    ASSERT_GE(cards.size(), 2U) << "the item's card and its skill's card show";
    for (const auto& [name, card] : cards)
        for (const auto& [text, plate] : plates)
            EXPECT_FALSE(Overlap(card, plate)) << name << " covers \"" << text << "\"";
    // Nor does the HUD: what the cards would cut of it fades.
    journey.ExpectNoHudTextCutUnderCards();
    // The joystick's ring came up under the finger: where the cards half cover it, it fades too, lest a dark rim of it
    // peek out below them.
    {
        SceneObject& stick = journey.WaitFor("Joystick");
        const Rect ring = stick.RequireComponent<Joystick>().RingScreenRect();
        const FadesUnderCards* const fade = stick.GetComponent<FadesUnderCards>();
        for (const auto& [name, card] : cards)
            if (const Rect shared = ring.Intersection(card); shared.Width() > 1 && shared.Height() > 1)
                EXPECT_TRUE(fade && fade->Shown() < 0.02f) << name << " cuts the joystick's ring";
    }
    journey.Lift();
}

TEST_F(Journey, NoPlateShowsCutUnderTheCardsOverTheWorld) {
    HoldCardsOverTheSquare(*this, {1536, 2048}, "cards-over-the-square");
}

TEST_F(Journey, NoPlateShowsCutUnderTheCardsOverTheWorldOnATallPhone) {
    HoldCardsOverTheSquare(*this, {1080, 2400}, "cards-over-the-square-1080x2400");
}

TEST_F(Journey, WhatFadesUnderAHeldCardTakesNoTaps) {
    const Guid worn = EnterWorldWearing(wisp, 5);
    SceneManager& scenes = GetEngine().Scenes();
    PressAt(ScreenPoint({0.5f, 0.62f}));
    scenes.Find<TooltipManager>()->ShowItemPreview(State().inventoryState->FindItem(worn), nullptr);
    WaitFor("SkillTooltip");
    Wait(1);
    // A second finger taps each button of the HUD that has faded out, where nothing lies over it.
    int tried = 0;
    for (const Ref<FadesUnderCards>& part : scenes.FindAll<FadesUnderCards>()) {
        if (part->Shown() > 0.02f)
            continue;
        for (const Ref<Button>& button : part->Object().GetComponentsInChildren<Button>()) {
            const Vec2 spot = RectOf(*button).ScreenRect().Center();
            const SceneObject* const hit = scenes.System<UiSystem>().HitTest(spot);
            if (!hit || !hit->IsWithin(button->Object()))
                continue;
            SCOPED_TRACE(button->Object().Name());
            ++tried;
            int clicks = 0;
            const auto counting = button->clicked.Subscribe([&clicks] { ++clicks; });
            for (const PointerAction action : {PointerAction::Down, PointerAction::Up}) {
                GetEngine().GetPlatform().GetInput().Inject(PointerEvent{action, 1, spot});
                Frame();
            }
            EXPECT_EQ(clicks, 0) << "a faded button took a tap";
        }
    }
    EXPECT_GT(tried, 0) << "the cards fade a button of the HUD";
    Lift();
}

} // namespace
} // namespace tolvaris
