#include "game/world/hud/NamePlateLayout.h"

#include "engine/Engine.h"
#include "engine/platform/Rects.h"
#include "engine/platform/Segments.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "game/art/MeshOnScreen.h"
#include "game/ui/Readability.h"
#include "game/ui/UiComponents.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/WorldComponents.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/hud/NamePlateAlarms.h"
#include "game/world/hud/NamePlateHeads.h"
#include "game/world/hud/NamePlateOneBehind.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <random>

namespace tolvaris {
namespace {

/// The world's plates as the game has them, over a camera that looks down the z axis from the origin.
class Plates : public testing::Test {
protected:
    Plates() {
        RegisterWorldComponents(scenes.Registry());
        RegisterUiComponents(scenes.Registry());
        engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
            <Camera fieldOfView="50"/>
            <Canvas name="NamePlates"><NamePlateLayout fadeDuration="0.2"/></Canvas>
            <Canvas name="Twins"><NamePlateLayout fadeDuration="0.2"/></Canvas>
            <Canvas name="Headless"><NamePlateLayout fadeDuration="0.2"/></Canvas>
            <Canvas name="Elsewhere"/></Scene>)");
        scenes.Load("Test");
        plate = scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                                   scenes.FindObject("NamePlates"));
        plate->SetActive(true);
        plate->Follow(ahead);
        engine.RunFor(1);
    }

    CanvasGroup& Group() const { return *plate->Object().GetComponent<CanvasGroup>(); }
    /// One more plate under the same layout, switched on.
    Ref<WorldObjectInterfaceView> Another() {
        Ref<WorldObjectInterfaceView> made =
            scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                               scenes.FindObject("NamePlates"));
        made->SetActive(true);
        return made;
    }

    /// What happens to a plate and its twin, and where its owner stands, for so long.
    struct Step {
        const char* what;
        std::function<void(WorldObjectInterfaceView&)> change;
        float seconds;
        Vec3 owner;
    };
    /// Names it and has it show its name.
    static void ShowName(WorldObjectInterfaceView& view, const std::string& name) {
        view.SetLabel(name, "Level 3");
        view.SetDistantTextVisible(true);
        view.SetDetailed(true);
    }
    /// Under the canvas: a signpost's name ahead, and a taller one who shows no name, not yet placed.
    std::pair<Ref<WorldObjectInterfaceView>, Ref<WorldObjectInterfaceView>>
    SignpostAndOneWhoShowsNone(const char* canvas) {
        const Ref<WorldObjectInterfaceView> name = scenes.Instantiate(
            scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject(canvas));
        const Ref<WorldObjectInterfaceView> walker = scenes.Instantiate(
            scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject(canvas));
        for (WorldObjectInterfaceView* each : {name.Get(), walker.Get()})
            each->SetActive(true);
        ShowName(*name, "Signpost");
        name->SetHeight(1.8f);
        walker->SetHeight(2.6f);
        name->Follow({0, 0, 20});
        return std::pair(name, walker);
    }

    const Vec3 ahead{0, 0, 20}, behind{0, 0, -20};
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    Ref<WorldObjectInterfaceView> plate;
};

TEST_F(Plates, APlateOutOfViewGoesOnFadingInAsItWouldInView) {
    ASSERT_TRUE(plate->IsInView());
    // Faded by something it covered, it goes out of view: there it fades in frame by frame all the same.
    Group().SetAlpha(0.1f);
    plate->Follow(behind);
    float alpha = 0.1f;
    for (int frame = 0; frame < 4; ++frame) {
        engine.RunFrame();
        alpha = std::min(1.0f, alpha + (1.0f / 30) / 0.2f);
        EXPECT_FALSE(plate->IsInView());
        EXPECT_EQ(Group().Alpha(), alpha) << "frame " << frame;
    }
    engine.RunFor(1);
    EXPECT_EQ(Group().Alpha(), 1);
}

TEST_F(Plates, APlateComesIntoViewWhereItsOwnerStandsWhenTheCameraTurnsToIt) {
    plate->Follow(behind);
    engine.RunFrame();
    ASSERT_FALSE(plate->IsInView());
    // Its owner stands still; the camera turns round.
    scenes.Find<Camera>()->Object().SetRotation(AngleAxis(180.0f, Axis::up));
    engine.RunFrame();
    EXPECT_TRUE(plate->IsInView());
    const Camera& camera = *scenes.Find<Camera>();
    const Vec3 point = camera.WorldToViewportPoint(behind);
    EXPECT_NEAR(plate->Object().Position().x, point.x * camera.PixelSize().x, 0.01f);
}

TEST_F(Plates, APlateWhoseOwnerDoesNotRunStaysWhereItWas) {
    const Vec3 placed = plate->Object().Position();
    plate->SetFollowed(false);
    plate->Follow({5, 0, 20});
    engine.RunFrame();
    EXPECT_EQ(plate->Object().Position(), placed);
    plate->SetFollowed(true);
    engine.RunFrame();
    EXPECT_NE(plate->Object().Position(), placed);
}

TEST_F(Plates, APlateLandsWhereOnePlacedEveryFrameWouldAsTheCameraTurnsAndItsOwnerWalks) {
    // The same plate on a canvas of its own, placed by hand every frame as its owner would.
    const Ref<WorldObjectInterfaceView> everyFrame = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("Elsewhere"));
    everyFrame->SetActive(true);
    SceneObject& camera = scenes.Find<Camera>()->Object();
    for (int frame = 0; frame < 120; ++frame) {
        // Midway its owner stands still a while, so that only the camera's turn moves the plate.
        const int walked = frame < 30 ? frame : frame < 70 ? 30 : frame - 40;
        const Vec3 owner{3 - 0.05f * static_cast<float>(walked), 0, 20};
        camera.SetRotation(AngleAxis(7.0f * static_cast<float>(frame), Axis::up));
        plate->Follow(owner);
        engine.RunFrame();
        everyFrame->UpdatePosition(owner);
        ASSERT_EQ(plate->IsInView(), everyFrame->IsInView()) << "frame " << frame;
        ASSERT_EQ(plate->Object().Children().front()->IsActiveSelf(), everyFrame->IsInView()) << "frame " << frame;
        if (plate->IsInView()) {
            ASSERT_EQ(plate->Object().Position(), everyFrame->Object().Position()) << "frame " << frame;
            ASSERT_EQ(plate->Depth(), everyFrame->Depth()) << "frame " << frame;
        }
    }
}

TEST_F(Plates, UnderACameraThatStandsStillAPlateFollowsItsTextAndItsOwnerAsOnePlacedEveryFrameWould) {
    // Its twin under a layout of its own, whose owner tells its height anew before each frame: it is placed in every
    // late update.
    const Ref<WorldObjectInterfaceView> everyFrame = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("Twins"));
    const Camera& camera = *scenes.Find<Camera>();
    // Its owner stands whole on the screen by its right edge, where a long name slides in to stay whole.
    const Vec3 byTheEdge = camera.ViewportToWorldPoint({0.93f, 0.3f, 20});
    const Step steps[] = {
        {"it settles by the edge", [](WorldObjectInterfaceView&) {}, 1, byTheEdge},
        {"its name grows", [](WorldObjectInterfaceView& view) { ShowName(view, "Borin the Younger"); }, 3, byTheEdge},
        {"it reads anew", [](WorldObjectInterfaceView& view) { view.SetLabel("Borin the Younger of Hearthwick", ""); },
         1, byTheEdge},
        {"its owner walks out of view", [](WorldObjectInterfaceView&) {}, 0.5f, behind},
        {"and back", [](WorldObjectInterfaceView&) {}, 1, byTheEdge},
        {"its name shrinks away", [](WorldObjectInterfaceView& view) { view.SetDetailed(false); }, 3, byTheEdge},
        // Showing nothing, it is not looked at until it stirs.
        {"a quest's mark shows on it",
         [](WorldObjectInterfaceView& view) { view.SetPingFocus(PingType::QuestObjective); }, 0.5f, byTheEdge},
        {"and goes", [](WorldObjectInterfaceView& view) { view.SetPingFocus(PingType::None); }, 0.5f, byTheEdge},
        {"its mob notices the hero", [](WorldObjectInterfaceView& view) { view.SetAlarmed(true); }, 1, byTheEdge},
        {"and forgets him", [](WorldObjectInterfaceView& view) { view.SetAlarmed(false); }, 1, byTheEdge},
    };
    const auto seen = [](const WorldObjectInterfaceView& view) {
        return std::pair(view.Object().GetComponent<CanvasGroup>()->Alpha(),
                         view.Object().GetComponent<TooltipKeepOut>()->ScreenRect());
    };
    for (WorldObjectInterfaceView* each : {plate.Get(), everyFrame.Get()}) {
        each->SetActive(true);
        each->SetHeight(1.8f);
    }
    for (const Step& step : steps) {
        for (WorldObjectInterfaceView* each : {plate.Get(), everyFrame.Get()})
            step.change(*each);
        for (WorldObjectInterfaceView* each : {plate.Get(), everyFrame.Get()})
            each->Follow(step.owner);
        for (int frame = 0; frame < static_cast<int>(step.seconds * 30); ++frame) {
            everyFrame->SetHeight(1.8f);
            engine.RunFrame();
            ASSERT_EQ(plate->IsInView(), everyFrame->IsInView()) << step.what << ", frame " << frame;
            ASSERT_EQ(seen(*plate), seen(*everyFrame)) << step.what << ", frame " << frame;
            if (plate->IsInView())
                ASSERT_EQ(plate->Object().Position(), everyFrame->Object().Position())
                    << step.what << ", frame " << frame;
        }
    }
}

TEST_F(Plates, UnderACameraThatStandsStillAPlateFollowsItsOwnerAsOthersComeAndGo) {
    // Its twin under a layout of its own, whose owner tells its height anew before each frame: it is placed in every
    // late update.
    const Ref<WorldObjectInterfaceView> everyFrame = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("Twins"));
    everyFrame->SetActive(true);
    // Others that stand still beside it, some of which go, and one that comes, while it walks.
    std::vector<Ref<WorldObjectInterfaceView>> others;
    for (int i = 0; i < 70; ++i) {
        others.push_back(Another());
        others.back()->Follow({0.1f * static_cast<float>(i) - 3, 1, 20});
    }
    const Ref<WorldObjectInterfaceView> walker = Another();
    const auto owner = [](int frame) { return Vec3(0.05f * static_cast<float>(frame) - 2, 0, 20); };
    walker->Follow(owner(0));
    everyFrame->Follow(owner(0));
    // Which of the others goes in which frame, after the walker has stepped: the walker, or another, is kept in the
    // slot of one that goes. Some of them go switched off, and so tell nothing as they go.
    const std::map<int, std::vector<std::size_t>> going{{3, {0}}, {7, {69, 5}}, {12, {40}}, {20, {1, 2, 3}}};
    for (const std::size_t i : {0, 5, 40, 2})
        others[i]->Object().SetActive(false);
    engine.RunFor(1);
    for (int frame = 1; frame < 40; ++frame) {
        walker->Follow(owner(frame));
        everyFrame->Follow(owner(frame));
        everyFrame->SetHeight(0);
        if (const auto at = going.find(frame); at != going.end())
            for (const std::size_t i : at->second)
                others[i]->Object().Destroy();
        if (frame == 15)
            Another()->Follow({1, 1, 20});
        engine.RunFrame();
        ASSERT_TRUE(walker->IsInView()) << "frame " << frame;
        ASSERT_EQ(walker->Object().Position(), everyFrame->Object().Position()) << "frame " << frame;
    }
}

TEST_F(Plates, ALayoutListsItsPlatesAsAFreshListingWouldWhateverComesGoesOrChanges) {
    SceneObject& canvas = *scenes.FindObject("NamePlates");
    SceneObject& twins = *scenes.FindObject("Twins");
    const NamePlateLayout& layout = *canvas.GetComponent<NamePlateLayout>();
    // Some stand in view and some out of it, so that only some are laid out.
    int made = 0;
    const auto come = [&](bool inView) {
        Another()->Follow({0.4f * static_cast<float>(made++ % 10) - 2, 0, inView ? 20.0f : -20.0f});
    };
    for (int i = 0; i < 9; ++i)
        come(i % 3 != 0);
    engine.RunFor(1);
    const auto child = [&](std::size_t i) -> SceneObject& { return *canvas.Children()[i]; };
    const auto last = [&]() -> SceneObject& { return *canvas.Children().back(); };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the first goes", [&] { child(0).Destroy(); }},
        {"one in the middle goes", [&] { child(4).Destroy(); }},
        {"the last goes", [&] { last().Destroy(); }},
        {"one comes in view", [&] { come(true); }},
        {"one comes out of view", [&] { come(false); }},
        {"several come and go at once",
         [&] {
             child(1).Destroy();
             come(true);
             child(4).Destroy();
             come(false);
             child(0).Destroy();
         }},
        {"one comes and goes at once",
         [&] {
             come(true);
             last().Destroy();
         }},
        {"one is switched off", [&] { child(2).SetActive(false); }},
        {"and on", [&] { child(2).SetActive(true); }},
        {"the last moves to the front", [&] { last().SetSiblingIndex(0); }},
        {"the first moves to the back", [&] { child(0).SetAsLastSibling(); }},
        {"one moves under another layout", [&] { child(3).SetParent(&twins); }},
        {"and comes back last", [&] { twins.Children().front()->SetParent(&canvas); }},
        {"a child that is no plate comes", [&] { scenes.CreateObject("Loose", &canvas); }},
        {"a plate comes after it", [&] { come(true); }},
        {"the first before it goes", [&] { child(0).Destroy(); }},
        {"a plate loses its group", [&] { child(1).GetComponent<CanvasGroup>()->Remove(); }},
        {"and gains one again", [&] { child(1).AddComponent<CanvasGroup>(); }},
        {"a plate loses what keeps tooltips off it", [&] { child(3).GetComponent<TooltipKeepOut>()->Remove(); }},
        {"the child that is no plate goes", [&] { scenes.FindObject("Loose")->Destroy(); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        engine.RunFrame();
        // A fresh listing: each child with a view and a group, in order, laid out while in view or fading in.
        std::vector<NamePlateLayout::Listed> fresh;
        std::vector<std::size_t> awake;
        for (const Ref<SceneObject>& each : canvas.Children()) {
            const auto* const view = each->GetComponent<WorldObjectInterfaceView>();
            const auto* const group = each->GetComponent<CanvasGroup>();
            if (!view || !group)
                continue;
            EXPECT_EQ(view->IndexIn(layout), fresh.size()) << what;
            if (view->IsInView() || group->Alpha() < 1)
                awake.push_back(fresh.size());
            fresh.push_back({each.Get(), view, group, each->GetComponent<TooltipKeepOut>()});
        }
        ASSERT_EQ(layout.Plates(), fresh) << what;
        ASSERT_EQ(std::vector(layout.Awake().begin(), layout.Awake().end()), awake) << what;
    }
}

TEST_F(Plates, APlateSwitchedOnLongAfterItCameIsEnlargedToBeReadBeforeItIsFirstDrawn) {
    // It comes switched off, as a plate is made, and stays so for a while, as over a mob that waits to come back.
    const Ref<WorldObjectInterfaceView> late = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("NamePlates"));
    engine.RunFor(0.5f);
    late->SetActive(true);
    late->Follow(ahead);
    engine.RunFrame();
    ASSERT_TRUE(late->IsInView());
    const Vec3 enlarged = plate->Object().FindChild("Content")->LocalScale();
    ASSERT_GT(enlarged.y, 1);
    EXPECT_EQ(late->Object().FindChild("Content")->LocalScale(), enlarged);
}

TEST_F(Plates, ABlankPlateSwitchedOffCountsAsAFreshListingWouldHaveIt) {
    // A name, and one behind it who shows none, under this layout and, as twins, under one told every frame that
    // each of its plates may have changed.
    plate->Follow(behind);
    NamePlateLayout& twins = *scenes.FindObject("Twins")->GetComponent<NamePlateLayout>();
    const auto [name, walker] = SignpostAndOneWhoShowsNone("NamePlates");
    const auto [nameTwin, walkerTwin] = SignpostAndOneWhoShowsNone("Twins");
    for (WorldObjectInterfaceView* each : {walker.Get(), walkerTwin.Get()})
        each->Follow({0, 0, 21});
    const auto alpha = [](const WorldObjectInterfaceView& view) {
        return view.Object().GetComponent<CanvasGroup>()->Alpha();
    };
    const auto run = [&](int frames, const char* what) {
        for (int frame = 0; frame < frames; ++frame) {
            for (std::size_t i = 0; i < 2; ++i)
                twins.Stir(i);
            engine.RunFrame();
            ASSERT_EQ(alpha(*name), alpha(*nameTwin)) << what << ", frame " << frame;
        }
    };
    run(60, "the one behind stands under the name");
    ASSERT_EQ(alpha(*name), 0);
    // His plate is put away; his figure is not drawn.
    for (WorldObjectInterfaceView* each : {walker.Get(), walkerTwin.Get()})
        each->Object().SetActive(false);
    run(60, "his plate is put away");
    EXPECT_EQ(alpha(*name), 1);
}

TEST_F(Plates, APlateMovedWhereNoLayoutIsWakesNoIndexBeyondTheList) {
    plate->Follow(behind);
    std::vector<Ref<WorldObjectInterfaceView>> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(Another());
        made.back()->Follow({static_cast<float>(i) - 2, 0, 20});
    }
    engine.RunFor(0.5f);
    const NamePlateLayout& layout = *scenes.FindObject("NamePlates")->GetComponent<NamePlateLayout>();
    // The last goes under a canvas with no layout, and those before it go.
    made.back()->Object().SetParent(scenes.FindObject("Elsewhere"));
    for (std::size_t i = 0; i + 1 < made.size(); ++i)
        made[i]->Object().Destroy();
    engine.RunFor(0.2f);
    const std::size_t listed = layout.Plates().size();
    // It walks out of view and back in; meanwhile one more comes, so the list is mended.
    made.back()->Follow(behind);
    engine.RunFrame();
    made.back()->Follow({0, 0, 20});
    engine.RunFrame();
    for (const std::size_t index : layout.Awake())
        EXPECT_LT(index, listed);
    Another()->Follow({1, 0, 20});
    engine.RunFrame();
    for (const std::size_t index : layout.Awake())
        EXPECT_LT(index, layout.Plates().size());
}

TEST_F(Plates, APlateNearTheViewsEdgesComesIntoViewExactlyWhereItsPointIsProjectedIntoView) {
    Camera& camera = *scenes.Find<Camera>();
    camera.Object().SetRotation(AngleAxis(30.0f, Axis::up) * AngleAxis(40.0f, Axis::right));
    camera.Object().SetPosition({2, 9, -4});
    // Viewport places on either side of where a plate stops showing, at depths from behind the camera to far ahead.
    const float edges[] = {-0.4f, -0.2501f, -0.2499f, 0.5f, 1.2499f, 1.2501f, 1.4f};
    const float depths[] = {-5, -0.001f, 0.003f, 0.2f, 20, 400};
    struct Case {
        bool orthographic;
        float lensShift;
    };
    for (const Case& view : {Case{false, 0}, Case{false, 0.3f}, Case{true, -0.2f}}) {
        camera.SetOrthographic(view.orthographic);
        camera.SetOrthographicSize(12);
        camera.SetLensShift(view.lensShift);
        std::vector<std::pair<Ref<WorldObjectInterfaceView>, Vec3>> plates;
        for (const float u : edges)
            for (const float v : edges)
                for (const float depth : depths) {
                    const Ref<WorldObjectInterfaceView> each =
                        scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                                           scenes.FindObject("NamePlates"));
                    each->SetActive(true);
                    // First placed out of view, so that the frame after looks at it as at a crowd's plates.
                    each->Follow(camera.ViewportToWorldPoint({0.5f, 0.5f, -10}));
                    plates.emplace_back(each, camera.ViewportToWorldPoint({u, v, depth}));
                }
        engine.RunFrame();
        for (const auto& [each, point] : plates)
            each->Follow(point);
        engine.RunFrame();
        for (const auto& [each, point] : plates) {
            const Vec3 viewport = camera.WorldToViewportPoint(point);
            ASSERT_EQ(each->IsInView(), WorldObjectInterfaceView::IsInViewAt(viewport))
                << "orthographic " << view.orthographic << ", shift " << view.lensShift << ", at " << viewport.x << " "
                << viewport.y << " " << viewport.z;
            each->Object().Destroy();
        }
    }
}

TEST_F(Plates, PlatesThatTakeTurnsAreNeverSeenOverEachOther) {
    // A second plate a little behind and beside the first, both with long names.
    const Ref<WorldObjectInterfaceView> beside = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("NamePlates"));
    beside->SetActive(true);
    for (WorldObjectInterfaceView* each : {plate.Get(), beside.Get()}) {
        each->SetLabel("Borin the Younger", "");
        each->SetDetailed(true);
        each->SetDistantTextVisible(true);
    }
    beside->Follow({0.5f, 0, 21});
    engine.RunFor(3);
    CanvasGroup& other = *beside->Object().GetComponent<CanvasGroup>();
    ASSERT_TRUE(plate->ShownRect() && beside->ShownRect() && plate->ShownRect()->Overlaps(*beside->ShownRect()));
    ASSERT_EQ(Group().Alpha(), 1) << "the nearer one shows";
    ASSERT_EQ(other.Alpha(), 0);

    // The farther one gains the focus, and then loses it again: each time they swap.
    for (const bool focus : {true, false}) {
        beside->SetFocus(focus);
        for (int frame = 0; frame < 40; ++frame) {
            engine.RunFrame();
            EXPECT_FALSE(Group().Alpha() > 0 && other.Alpha() > 0) << "both seen, frame " << frame;
        }
        EXPECT_EQ(other.Alpha(), focus ? 1 : 0);
        EXPECT_EQ(Group().Alpha(), focus ? 0 : 1);
    }
}

TEST_F(Plates, OfNamesThatLieOnEachOtherTheMobThatHasNoticedTheHeroShowsThenTheFocusedThenTheNearest) {
    struct Case {
        const char* what;
        int focused, alarmed, shows;
    };
    struct Stack {
        std::vector<float> depths;
        std::vector<Case> cases;
    };
    // They stand one behind another, so that their names lie on each other, in an order that is not that of their
    // depths: each is laid out in turn as it ranks, whatever the order in which they came. A crowd's plates are put in
    // their order along cycles that run through more than one word of places.
    std::vector<float> crowd;
    for (int i = 0; i < 150; ++i)
        crowd.push_back(20 + static_cast<float>((i * 37 + 11) % 150) * 0.05f);
    const Stack stacks[] = {
        {{23, 20, 25, 21, 24, 22},
         {
             {"none stands out", -1, -1, 1},
             {"the far one is focused", 2, -1, 2},
             {"a mob behind has noticed the hero", -1, 4, 4},
             {"a mob has noticed the hero and another is focused", 0, 5, 5},
         }},
        {crowd,
         {
             {"none of a crowd stands out", -1, -1, 97},
             {"a far one of a crowd is focused", 140, -1, 140},
             {"a mob in a crowd has noticed the hero and another is focused", 3, 120, 120},
         }},
    };
    plate->Follow(behind);
    for (const Stack& stack : stacks)
        for (const Case& each : stack.cases) {
            std::vector<Ref<WorldObjectInterfaceView>> made;
            for (int i = 0; i < std::ssize(stack.depths); ++i) {
                const Ref<WorldObjectInterfaceView>& one = made.emplace_back(Another());
                one->SetLabel("Borin the Younger", "");
                one->SetDetailed(true);
                one->SetDistantTextVisible(true);
                one->SetFocus(i == each.focused);
                one->SetAlarmed(i == each.alarmed);
                one->Follow({0, 0, stack.depths[static_cast<std::size_t>(i)]});
            }
            engine.RunFor(2);
            for (int i = 0; i < std::ssize(made); ++i)
                EXPECT_EQ(made[static_cast<std::size_t>(i)]->Object().GetComponent<CanvasGroup>()->Alpha(),
                          i == each.shows ? 1 : 0)
                    << each.what << ", plate " << i;
            for (const Ref<WorldObjectInterfaceView>& one : made)
                one->Object().Destroy();
            engine.RunFrame();
        }
}

TEST_F(Plates, ANameOverAnothersHeadGivesWayOnlyWhereThatOneComesFirst) {
    // One stands just in front of a taller one, so that its name would lie on the other's head.
    struct Case {
        const char* what;
        bool focused, alarmed, otherNamed, shows;
    };
    const Case cases[] = {
        {"the one the player walks up to", true, false, false, true},
        {"a mob that has noticed the hero", false, true, false, true},
        {"the nearer of two with names", false, false, true, true},
        {"a name over one who shows none", false, false, false, false},
    };
    plate->Follow(behind);
    for (const Case& each : cases) {
        const Ref<WorldObjectInterfaceView> front = Another(), other = Another();
        front->SetLabel("Borin", "");
        front->SetDetailed(true);
        front->SetDistantTextVisible(true);
        if (each.otherNamed) {
            other->SetLabel("Alda", "");
            other->SetDetailed(true);
            other->SetDistantTextVisible(true);
        }
        front->SetFocus(each.focused);
        front->SetAlarmed(each.alarmed);
        front->SetHeight(1.8f);
        other->SetHeight(2.6f);
        front->Follow({0, 0, 20});
        other->Follow({0, 0, 21});
        engine.RunFor(2);
        const std::optional<Rect> shown = front->ShownRect(), body = other->BodyRect();
        ASSERT_TRUE(shown && body) << each.what;
        ASSERT_EQ(other->ShownRect().has_value(), each.otherNamed) << each.what;
        const Rect head{{body->min.x, body->max.y - 0.35f * body->Height()}, body->max};
        // Each stands over its own owner, the one the player walks up to too: it lies on the head behind.
        ASSERT_TRUE(head.Overlaps(*shown)) << each.what;
        EXPECT_EQ(front->Object().GetComponent<CanvasGroup>()->Alpha(), each.shows ? 1 : 0) << each.what;
        front->Object().Destroy();
        other->Object().Destroy();
        engine.RunFrame();
    }
}

TEST_F(Plates, ANameGivesWayToTheHeadOfOneWhoShowsNoneWhereverHeWalksUnderACameraThatStandsStill) {
    plate->Follow(behind);
    const Ref<WorldObjectInterfaceView> front = Another(), other = Another();
    front->SetLabel("Borin", "");
    front->SetDetailed(true);
    front->SetDistantTextVisible(true);
    front->SetHeight(1.8f);
    other->SetHeight(2.6f);
    front->Follow({0, 0, 20});
    CanvasGroup& name = *front->Object().GetComponent<CanvasGroup>();
    // The one behind, whose plate shows nothing, walks aside, back under the name, and aside again; each time he has
    // stood still long enough for his plate to be left alone.
    for (const bool under : {false, true, false, true}) {
        other->Follow({under ? 0.0f : 4.0f, 0, 21});
        engine.RunFor(2);
        ASSERT_FALSE(other->ShownRect().has_value());
        EXPECT_EQ(name.Alpha(), under ? 0 : 1) << (under ? "under the name" : "aside");
    }
}

TEST_F(Plates, ANameKeepsOffOneBehindItsOwnerAndNeverSinksBelowItsOwnersTop) {
    // A signpost's name, and one who shows none standing behind it. Level with the camera, he stands level with every
    // place over the sign; below the screen's middle, the camera looks down on both, and he stands higher up.
    plate->Follow(behind);
    const Camera& camera = *scenes.Find<Camera>();
    const Vec3 middle{0, 0, 20}, right = camera.ViewportToWorldPoint({0.7f, 0.3f, 20}),
                                 low = camera.ViewportToWorldPoint({0.5f, 0.25f, 20});
    // Where there is no room well apart from him, it clears his figure at its height, or gives way; it never sinks
    // onto its owner, under whose top it would lie on him rather than over him.
    enum class Keeps { Over, Slid, Lower, Clears, Fades };
    struct Case {
        const char* where;
        Vec3 at;
        float side;
        Keeps keeps;
    };
    const Case cases[] = {
        {"far to the left", middle, -4, Keeps::Over},
        {"to the left, where it slides right at its height", middle, -3, Keeps::Slid},
        {"to the left, level with every place over the sign", middle, -1.5f, Keeps::Fades},
        {"right behind, level with every place over the sign", middle, 0, Keeps::Fades},
        {"to the left, seen from above, where it comes down to the sign's top", right, -1.75f, Keeps::Lower},
        {"a little to the left, seen from above", right, -0.9f, Keeps::Fades},
        {"right behind, seen from above", low, 0, Keeps::Fades},
        {"a little to the right, seen from above", low, 0.9f, Keeps::Fades},
    };
    for (const Case& each : cases) {
        const Ref<WorldObjectInterfaceView> name = Another(), other = Another();
        name->SetLabel("Signpost", "");
        name->SetDetailed(true);
        name->SetDistantTextVisible(true);
        name->SetHeight(1.8f);
        other->SetHeight(2.6f);
        // The name has settled before the other comes up behind it, so that it slides from where it was measured.
        name->Follow(each.at);
        engine.RunFor(3);
        other->Follow(each.at + Vec3(each.side, 0, 4));
        engine.RunFor(3);
        const std::optional<Rect> shown = name->TextRect(), body = other->BodyRect(), own = name->BodyRect();
        ASSERT_TRUE(shown && body && own) << each.where;
        EXPECT_EQ(name->Object().GetComponent<CanvasGroup>()->Alpha(), each.keeps == Keeps::Fades ? 0 : 1)
            << each.where;
        if (each.keeps == Keeps::Fades) {
            name->Object().Destroy();
            other->Object().Destroy();
            engine.RunFrame();
            continue;
        }
        EXPECT_FALSE(shown->Overlaps(*body)) << each.where;
        EXPECT_TRUE(shown->min.x <= own->Center().x && shown->max.x >= own->Center().x)
            << each.where << ": it spans its owner's middle";
        EXPECT_GE(shown->min.y, own->max.y - 1) << each.where << ": it stands over its owner's top";
        if (each.keeps == Keeps::Over || each.keeps == Keeps::Slid)
            EXPECT_EQ(name->Slide() != 0, each.keeps == Keeps::Slid) << each.where;
        switch (each.keeps) {
        case Keeps::Over:
        case Keeps::Slid: EXPECT_GT(shown->min.y, own->max.y) << each.where << ": it stands over its owner"; break;
        case Keeps::Lower:
            EXPECT_NEAR(shown->min.y, own->max.y, 1) << each.where << ": it stands on its owner's top";
            break;
        case Keeps::Clears:
            EXPECT_GT(shown->min.y, own->max.y) << each.where << ": it stands at its height";
            EXPECT_NE(name->Slide(), 0) << each.where;
            break;
        case Keeps::Fades: break;
        }
        // While nothing moves, it stays where it went.
        const float slide = name->Slide(), lift = name->Lift();
        const Vec3 at = name->Object().Position();
        for (int frame = 0; frame < 30; ++frame) {
            engine.RunFrame();
            ASSERT_EQ(name->Slide(), slide) << each.where << ", frame " << frame;
            ASSERT_EQ(name->Lift(), lift) << each.where << ", frame " << frame;
            ASSERT_EQ(name->Object().Position(), at) << each.where << ", frame " << frame;
        }
        name->Object().Destroy();
        other->Object().Destroy();
        engine.RunFrame();
    }
}

TEST_F(Plates, TheFocusedNameStandsAsideOfTheHeadsBehindItsOwnerOnAStem) {
    // What the player walks up to, with a taller one who has a name of his own a step behind it, and one beside him:
    // lying on their heads it would read as one of theirs, and a stem straight down from over them would run between
    // them, so it stands aside of them and hangs by a slanted stem that crosses neither head down to its own owner.
    plate->Follow(behind);
    const auto make = [&](const char* name, float height, Vec3 at) {
        Ref<WorldObjectInterfaceView> made =
            scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                               scenes.FindObject("NamePlates"));
        made->SetActive(true);
        made->SetLabel(name, "Level 3");
        made->SetDetailed(true);
        made->SetDistantTextVisible(true);
        made->SetHeight(height);
        made->Follow(at);
        return made;
    };
    const Ref<WorldObjectInterfaceView> front = make("Signpost", 1.8f, {0, 0, 20});
    const Ref<WorldObjectInterfaceView> other = make("Borin the Younger", 3.4f, {0, 0, 21});
    const Ref<WorldObjectInterfaceView> beside = make("Ysolde", 2.4f, {0.6f, 0, 20.8f});
    front->SetFocus(true);
    engine.RunFor(3);
    const auto alpha = [](const Ref<WorldObjectInterfaceView>& view) {
        return view->Object().GetComponent<CanvasGroup>()->Alpha();
    };
    // The top third of a body is its head.
    const auto headOf = [](const Ref<WorldObjectInterfaceView>& view) {
        const Rect body = *view->BodyRect();
        return Rect{{body.min.x, body.max.y - body.Height() / 3}, body.max};
    };
    const auto expectTiedAside = [&](std::string_view where) {
        const std::optional<Rect> shown = front->TextRect(), own = front->BodyRect();
        ASSERT_TRUE(shown && own) << where;
        EXPECT_EQ(alpha(front), 1) << where;
        const SceneObject* const stem = front->Object().FindDescendant("Stem");
        ASSERT_TRUE(stem && stem->IsActiveInHierarchy()) << where << ": it hangs by no stem";
        const std::array<Vec3, 4> corners = RectOf(*stem).WorldCorners();
        const Vec2 top = 0.5f * Vec2(corners[1] + corners[2]), foot = 0.5f * Vec2(corners[0] + corners[3]);
        EXPECT_NEAR(top.y, shown->min.y, 0.25f * shown->Height()) << where << ": the stem leaves the text";
        EXPECT_TRUE(Grown(*own, 1).Contains(foot)) << where << ": the stem ends off its owner";
        for (const Ref<WorldObjectInterfaceView>& one : {other, beside}) {
            EXPECT_FALSE(shown->Overlaps(headOf(one))) << where << ": the name lies on a head behind its owner";
            for (int i = 0; i <= 32; ++i) {
                const Vec2 at = glm::mix(top, foot, static_cast<float>(i) / 32);
                EXPECT_FALSE(headOf(one).Contains(at))
                    << where << ": the stem crosses a head at " << at.x << ", " << at.y;
            }
        }
    };
    expectTiedAside("behind its owner");

    // One a few steps in front, whose head lies where the name would stand, is another matter: the name clears him.
    const Ref<WorldObjectInterfaceView> nearer = make("", 1.7f, {0, 0, 17});
    engine.RunFor(2);
    const std::optional<Rect> raised = front->TextRect(), body = nearer->BodyRect();
    ASSERT_TRUE(raised && body);
    EXPECT_FALSE(raised->Overlaps(headOf(nearer))) << "it lies on the head in front of its owner";
    EXPECT_EQ(alpha(front), 1);
}

TEST_F(Plates, TheNameOfTheOneTheHeroDealsWithShowsAsSoonAsHeComesUp) {
    // A quest giver is named only near enough to talk to, so she comes near and takes the focus in the same step: her
    // name shows at once, as the button bears it. One that only comes near waits its second before it grows.
    struct Case {
        const char* what;
        bool focused;
        bool seenAfterHalfASecond;
    };
    for (const Case& each :
         {Case{"comes near and takes the focus", true, true}, Case{"only comes near", false, false}}) {
        const Ref<WorldObjectInterfaceView> made = Another();
        made->SetLabel("Elder Maren", "");
        made->SetDistantTextVisible(true);
        made->Follow({2, 0, 20});
        engine.RunFor(1);
        ASSERT_FALSE(made->TextRect()) << each.what << ": named before she is near";
        made->SetDetailed(true);
        made->SetFocus(each.focused);
        engine.RunFor(0.5);
        EXPECT_EQ(made->TextRect().has_value() && made->IsReadable(), each.seenAfterHalfASecond) << each.what;
        engine.RunFor(2.5);
        EXPECT_TRUE(made->TextRect() && made->IsReadable()) << each.what << ": never named";
        made->Object().Destroy();
        engine.RunFrame();
    }
}

TEST_F(Plates, TextAndMarkAreMeasuredAndKeptOutOfTooltipsEachTimeTheyShowAgain) {
    TooltipKeepOut& keepOut = *plate->Object().GetComponent<TooltipKeepOut>();
    plate->SetLabel("Borin", "Level 3");
    plate->SetDistantTextVisible(true);
    // What the plate shows after each step, held long enough for the text to grow or shrink whole. Text that shrinks
    // away is still drawn, and measured, until it has gone.
    struct Step {
        const char* what;
        bool detailed;
        PingType ping;
        float seconds;
        bool text, mark;
        /// Its owner has walked behind the camera.
        bool away = false;
    };
    const Step steps[] = {
        {"nothing yet", false, PingType::None, 1, false, false},
        {"its name comes", true, PingType::None, 2.5f, true, false},
        {"its name shrinks", false, PingType::None, 0.6f, true, false},
        {"its name has gone", false, PingType::None, 1, false, false},
        {"a quest mark alone", false, PingType::QuestObjective, 0.5f, false, true},
        {"the mark goes", false, PingType::None, 0.5f, false, false},
        {"its name comes again", true, PingType::None, 2.5f, true, false},
        {"both", true, PingType::QuestObjective, 0.5f, true, true},
        {"its owner walks out of view", true, PingType::QuestObjective, 0.1f, false, false, true},
        {"back in view", true, PingType::QuestObjective, 0.5f, true, true},
        {"out of sight again", false, PingType::None, 2.5f, false, false},
    };
    for (const Step& step : steps) {
        plate->SetDetailed(step.detailed);
        plate->SetPingFocus(step.ping);
        plate->Follow(step.away ? behind : ahead);
        engine.RunFor(step.seconds);
        EXPECT_EQ(plate->TextRect().has_value(), step.text) << step.what;
        EXPECT_EQ(plate->MarkRect().has_value(), step.mark) << step.what;
        // Tooltips keep clear of what is seen of it.
        EXPECT_EQ(keepOut.ScreenRect(), Group().Alpha() > 0 ? plate->ShownRect() : std::nullopt) << step.what;
        if (step.text)
            EXPECT_GT(plate->TextRect()->Width(), 0) << step.what;
    }
}

TEST_F(Plates, APlateSwitchedBackOnIsPlacedOverWhereItsOwnerWalkedWhileItWasOff) {
    const Ref<WorldObjectInterfaceView> everyFrame = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("Elsewhere"));
    everyFrame->SetActive(true);
    plate->SetActive(false);
    engine.RunFor(2);
    ASSERT_FALSE(plate->Object().IsActiveSelf());
    // Its owner walks on, in view, while the plate is off; the camera turns a little.
    const Vec3 owner{4, 0, 20};
    plate->Follow(owner);
    scenes.Find<Camera>()->Object().SetRotation(AngleAxis(5.0f, Axis::up));
    engine.RunFrame();
    const Vec3 whileOff = plate->Object().Position();
    plate->SetActive(true);
    engine.RunFrame();
    everyFrame->UpdatePosition(owner);
    ASSERT_TRUE(plate->IsInView());
    EXPECT_NE(plate->Object().Position(), whileOff);
    EXPECT_EQ(plate->Object().Position(), everyFrame->Object().Position());
}

TEST_F(Plates, APlatesTextIsMeasuredWhereItIsDrawnAfterEachChangeAsOneMeasuredAfreshWouldBe) {
    // Its twin under no layout, placed by hand every frame, measures its text each time it is asked.
    const Ref<WorldObjectInterfaceView> afresh = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("Elsewhere"));
    Camera& camera = *scenes.Find<Camera>();
    // By the right edge, where a long name slides in to stay whole and so is placed by its text.
    const Vec3 byTheEdge = camera.ViewportToWorldPoint({0.93f, 0.3f, 20});
    const auto turn = [&camera](float degrees) {
        return [&camera, degrees](WorldObjectInterfaceView&) {
            camera.Object().SetRotation(AngleAxis(degrees, Axis::up));
        };
    };
    const Step steps[] = {
        {"its name shows", [](WorldObjectInterfaceView& view) { ShowName(view, "Borin"); }, 3, byTheEdge},
        {"it reads anew", [](WorldObjectInterfaceView& view) { view.SetLabel("Borin the Younger of Hearthwick", ""); },
         1, byTheEdge},
        {"its owner steps aside for one frame", [](WorldObjectInterfaceView&) {}, 1.0f / 30,
         byTheEdge + Vec3(-1, 0, 0)},
        {"and stands again", [](WorldObjectInterfaceView&) {}, 1, byTheEdge},
        {"the camera turns once", turn(2), 1, byTheEdge},
        {"a quest's mark shows over its name",
         [](WorldObjectInterfaceView& view) { view.SetPingFocus(PingType::QuestObjective); }, 1, byTheEdge},
        {"it is focused", [](WorldObjectInterfaceView& view) { view.SetFocus(true); }, 1, byTheEdge},
        {"it goes away", [](WorldObjectInterfaceView& view) { view.SetActive(false); }, 2, byTheEdge},
        {"and is shown again", [](WorldObjectInterfaceView& view) { view.SetActive(true); }, 2, byTheEdge},
        {"its owner walks out of view", [](WorldObjectInterfaceView&) {}, 0.5f, behind},
        {"and back", [](WorldObjectInterfaceView&) {}, 1, byTheEdge},
        // At rest, its text is kept as measured: what starts to change it after that is seen at once.
        {"it stands a while", [](WorldObjectInterfaceView&) {}, 3, byTheEdge},
        {"its name is put away", [](WorldObjectInterfaceView& view) { view.SetDistantTextVisible(false); }, 2,
         byTheEdge},
        {"it stands again", [](WorldObjectInterfaceView&) {}, 1, byTheEdge},
        {"its name shows again", [](WorldObjectInterfaceView& view) { view.SetDistantTextVisible(true); }, 3,
         byTheEdge},
    };
    afresh->SetActive(true);
    for (WorldObjectInterfaceView* each : {plate.Get(), afresh.Get()})
        each->SetHeight(1.8f);
    for (const Step& step : steps) {
        for (WorldObjectInterfaceView* each : {plate.Get(), afresh.Get()})
            step.change(*each);
        for (int frame = 0; frame < std::max(1, static_cast<int>(step.seconds * 30)); ++frame) {
            plate->Follow(step.owner);
            engine.RunFrame();
            // Enlarged to be read as the layout enlarges the other.
            afresh->KeepReadable(leastReadablePixels, Canvas::ScaleFor(engine.GetPlatform().ScreenSize()));
            afresh->UpdatePosition(step.owner);
            ASSERT_EQ(plate->IsInView(), afresh->IsInView()) << step.what << ", frame " << frame;
            ASSERT_EQ(plate->Object().Position(), afresh->Object().Position()) << step.what << ", frame " << frame;
            ASSERT_EQ(plate->TextRect(), afresh->TextRect()) << step.what << ", frame " << frame;
        }
    }
}

TEST_F(Plates, ARenamedPlatesTextIsMeasuredAsOneThatBoreOnlyItsNewName) {
    struct Case {
        const char* what;
        std::pair<const char*, const char*> before, after;
    } const cases[] = {
        {"shorter", {"Borin the Younger of Hearthwick", ""}, {"Bo", ""}},
        {"longer", {"Bo", "Level 3"}, {"Borin the Younger", "Level 3"}},
        {"a second line comes", {"Borin", ""}, {"Borin", "Keeper of the Long Bridge"}},
        {"the second line changes", {"Borin", "Level 3"}, {"Borin", "Keeper of the Long Bridge"}},
    };
    const auto make = [&] {
        Ref<WorldObjectInterfaceView> made =
            scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                               scenes.FindObject("Elsewhere"));
        made->SetActive(true);
        made->SetHeight(1.8f);
        made->SetDistantTextVisible(true);
        made->SetDetailed(true);
        return made;
    };
    for (const Case& each : cases) {
        const Ref<WorldObjectInterfaceView> renamed = make(), fresh = make();
        renamed->SetLabel(each.before.first, each.before.second);
        fresh->SetLabel(each.after.first, each.after.second);
        for (int frame = 0; frame < 90; ++frame) {
            engine.RunFrame();
            if (frame == 45)
                renamed->SetLabel(each.after.first, each.after.second);
            for (WorldObjectInterfaceView* view : {renamed.Get(), fresh.Get()})
                view->UpdatePosition(ahead);
            // Both measure only once the first has been renamed, and grown to its new size.
            if (frame == 45)
                ASSERT_NE(renamed->TextRect(), std::nullopt) << each.what;
        }
        EXPECT_EQ(renamed->TextRect(), fresh->TextRect()) << each.what;
        for (WorldObjectInterfaceView* view : {renamed.Get(), fresh.Get()})
            view->Object().Destroy();
    }
}

TEST_F(Plates, OneWhoShowsNoNameCountsWhereHeWalksNowAsUnderALayoutThatLooksAtEveryPlateEachFrame) {
    // A signpost's name, and one who shows none walking behind it, across the screen and out of it; their twins under a
    // layout that is told before each frame that every plate below may have changed, and so looks at each of them.
    plate->Follow(behind);
    NamePlateLayout& twins = *scenes.FindObject("Twins")->GetComponent<NamePlateLayout>();
    const auto [name, walker] = SignpostAndOneWhoShowsNone("NamePlates");
    const auto [nameTwin, walkerTwin] = SignpostAndOneWhoShowsNone("Twins");
    Camera& camera = *scenes.Find<Camera>();
    const auto turn = [&camera](float degrees) { camera.Object().SetRotation(AngleAxis(degrees, Axis::up)); };
    // Where the walker goes, from where he stands, in so many frames, with what happens to him and the camera first.
    struct Walk {
        const char* what;
        std::function<void(WorldObjectInterfaceView&)> change;
        Vec3 to;
        int frames;
        float turnTo = 0;
    };
    const auto nothing = [](WorldObjectInterfaceView&) {};
    // What he wears, as his head is drawn, once he tells: it reaches over the name from beside it.
    const Ref<SceneObject> hat = scenes.CreateObject("Hat");
    hat->AddComponent<Shape>(ShapeKind::Box, Vec3(1.8f, 0.8f, 0.6f));
    hat->SetPosition({0.8f, 2.3f, 19.6f});
    const Walk walks[] = {
        {"he stands out of view", nothing, {40, 0, 24}, 30},
        {"walks in behind the name and out again", nothing, {-40, 0, 24}, 240},
        {"comes back to stand right behind it", nothing, {0, 0, 24}, 120},
        {"stands", nothing, {0, 0, 24}, 30},
        {"is gone behind the camera at once", nothing, behind, 1},
        {"stands there", nothing, behind, 30},
        {"is back at once", nothing, {0, 0, 24}, 1},
        {"stands again", nothing, {0, 0, 24}, 30},
        {"steps aside", nothing, {1.5f, 0, 24}, 10},
        {"the camera swings off them", nothing, {1.5f, 0, 24}, 60, 60},
        {"and back onto them", nothing, {1.5f, 0, 24}, 60},
        {"he walks out of view", nothing, {40, 0, 24}, 60},
        {"is named there and walks back behind the name",
         [](WorldObjectInterfaceView& view) { ShowName(view, "Alda"); },
         {0, 0, 24},
         150},
        {"loses his name and walks out of view",
         [](WorldObjectInterfaceView& view) { view.SetDetailed(false); },
         {40, 0, 24},
         90},
        {"gets a quest's mark there and walks back",
         [](WorldObjectInterfaceView& view) { view.SetPingFocus(PingType::QuestObjective); },
         {-1.5f, 0, 24},
         150},
        {"loses the mark and comes to stand beside it, a step nearer",
         [](WorldObjectInterfaceView& view) { view.SetPingFocus(PingType::None); },
         {2.4f, 0, 19.6f},
         60},
        {"tells, standing there, that his head is drawn over the name",
         [&hat](WorldObjectInterfaceView& view) {
             view.SetHead(
                 [hat](const ScreenProjection& projection) { return StandingMeshesOnScreen(*hat, projection); });
         },
         {2.4f, 0, 19.6f},
         30},
    };
    const auto seen = [](const WorldObjectInterfaceView& view) {
        return std::tuple(view.IsInView(), view.Object().GetComponent<CanvasGroup>()->Alpha(),
                          view.Object().GetComponent<TooltipKeepOut>()->ScreenRect(), view.Slide());
    };
    Vec3 at{40, 0, 24};
    float turned = 0;
    for (const Walk& walk : walks) {
        for (WorldObjectInterfaceView* each : {walker.Get(), walkerTwin.Get()})
            walk.change(*each);
        const Vec3 from = at;
        const float turnedFrom = turned;
        for (int frame = 0; frame < walk.frames; ++frame) {
            const float done = static_cast<float>(frame + 1) / static_cast<float>(walk.frames);
            at = glm::mix(from, walk.to, done);
            turned = glm::mix(turnedFrom, walk.turnTo, done);
            turn(turned);
            for (WorldObjectInterfaceView* each : {walker.Get(), walkerTwin.Get()})
                each->Follow(at);
            for (std::size_t i = 0; i < 2; ++i)
                twins.Stir(i);
            engine.RunFrame();
            ASSERT_EQ(seen(*name), seen(*nameTwin)) << walk.what << ", frame " << frame;
            ASSERT_EQ(seen(*walker), seen(*walkerTwin)) << walk.what << ", frame " << frame;
            if (name->IsInView())
                ASSERT_EQ(name->Object().Position(), nameTwin->Object().Position()) << walk.what << ", frame " << frame;
        }
    }
}

TEST_F(Plates, ACrowdsPlatesAreLaidOutAsUnderALayoutThatLooksAtEveryHeadForEachPlate) {
    // A crowd that mills about in front of the camera, some named, some not, one focused, two mobs that have noticed
    // the hero and a few quest marks; their twins under a layout that looks at every head for each plate, measuring
    // each drawn head at once. A third of them bear heads drawn past the point their plates float from, which the
    // plates of a third crowd, that knows nothing of them, take for the share of their height.
    plate->Follow(behind);
    NamePlateLayout& twins = *scenes.FindObject("Twins")->GetComponent<NamePlateLayout>();
    twins.SetScansEveryHead(true);
    constexpr int count = 48;
    struct Member {
        Ref<WorldObjectInterfaceView> view, twin, headless;
        Ref<SceneObject> head;
        Vec3 home;
    };
    std::vector<Member> crowd;
    Camera& camera = *scenes.Find<Camera>();
    for (int i = 0; i < count; ++i) {
        Member& member = crowd.emplace_back();
        // Strewn in front of the camera, some a few steps behind others.
        const auto strewn = [i](int salt, float from, float to) {
            const auto hash = static_cast<std::uint32_t>(i * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u);
            return from + (to - from) * static_cast<float>(hash % 1000) / 1000;
        };
        // The first stand in pairs over the screen, a name and one who shows none a few steps behind it and to one
        // side; the rest anywhere.
        const int pair = i / 2, column = pair % 3, row = pair / 3;
        constexpr float sides[] = {-2.5f, 2.5f, -1.5f, 0.9f};
        const Vec3 name = camera.ViewportToWorldPoint(
            {0.22f + 0.28f * static_cast<float>(column), 0.2f + 0.2f * static_cast<float>(row), 20});
        member.home =
            i >= 24 ? camera.ViewportToWorldPoint({strewn(1, 0.1f, 0.9f), strewn(2, 0.1f, 0.9f), strewn(3, 16, 30)})
            : i % 2 ? name + Vec3(sides[(column + row) % 4], 0, 4)
                    : name;
        const bool named = i >= 24 ? i % 3 != 2 : i % 2 == 0;
        if (i % 3 == 1) {
            member.head = scenes.CreateObject("Head");
            member.head->AddComponent<Shape>(ShapeKind::Box, Vec3(0.6f, 0.9f, 0.6f));
        }
        for (Ref<WorldObjectInterfaceView>* made : {&member.view, &member.twin, &member.headless}) {
            *made = scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                                       scenes.FindObject(made == &member.view   ? "NamePlates"
                                                         : made == &member.twin ? "Twins"
                                                                                : "Headless"));
            WorldObjectInterfaceView& view = **made;
            view.SetActive(true);
            view.SetHeight(1.6f + 0.2f * static_cast<float>(i % 6));
            if (made != &member.headless && member.head)
                view.SetHead([head = member.head](const ScreenProjection& projection) {
                    return StandingMeshesOnScreen(*head, projection);
                });
            if (named)
                ShowName(view, i % 4 ? "Signpost" : "Borin the Younger");
            view.SetFocus(i == 12);
            view.SetAlarmed(i == 7 || i == 30);
            if (i % 11 == 5)
                view.SetPingFocus(PingType::QuestObjective);
        }
    }
    const auto seen = [](const WorldObjectInterfaceView& view) {
        return std::tuple(view.IsInView(), view.Object().GetComponent<CanvasGroup>()->Alpha(),
                          view.Object().GetComponent<TooltipKeepOut>()->ScreenRect(), view.Slide(), view.Lift());
    };
    // That the crowd crowds: names slide aside, give way and rise, and the heads as drawn tell where.
    int slid = 0, hidden = 0, risen = 0, byHeads = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float t = static_cast<float>(frame);
        camera.Object().SetRotation(AngleAxis(6 * std::sin(t * 0.02f), Axis::up));
        for (int i = 0; i < count; ++i) {
            const float phase = t * 0.03f + static_cast<float>(i);
            // Half of them stand still for a while, so that their plates settle.
            const float walks = (frame / 60 + i) % 2 ? 1.0f : 0.0f;
            const Vec3 at = crowd[i].home + walks * Vec3(1.2f * std::sin(phase), 0, 0.8f * std::cos(phase * 0.7f));
            crowd[i].view->Follow(at);
            crowd[i].twin->Follow(at);
            crowd[i].headless->Follow(at);
            // Its top a third of a metre over the plate's point.
            if (crowd[i].head)
                crowd[i].head->SetPosition(at + Vec3(0, 1.6f + 0.2f * static_cast<float>(i % 6) - 0.1f, 0));
        }
        engine.RunFrame();
        for (int i = 0; i < count; ++i) {
            WorldObjectInterfaceView &view = *crowd[i].view, &twin = *crowd[i].twin;
            ASSERT_EQ(seen(view), seen(twin)) << "plate " << i << ", frame " << frame;
            if (view.IsInView())
                ASSERT_EQ(view.Object().Position(), twin.Object().Position()) << "plate " << i << ", frame " << frame;
            slid += view.Slide() != 0;
            hidden += view.IsInView() && view.Object().GetComponent<CanvasGroup>()->Alpha() == 0;
            risen += view.Lift() > 0;
            byHeads += seen(view) != seen(*crowd[i].headless);
        }
    }
    EXPECT_GT(slid, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_GT(risen, 0);
    EXPECT_GT(byHeads, 0);
}

TEST_F(Plates, OverTheFollowedHerosHeadOnlyTheNameOfAMobThatHasNoticedHimIsSeenThrough) {
    // A camera that follows a hero at the origin, and one more standing on him, whose name lands where his would.
    engine.GetResources().Add("scenes/Rig.xml", R"(<Scene>
        <Object name="Hero"/>
        <Object name="CameraRig">
          <CameraRig followTransform="@Hero" offsetRoot="@LookAt" targetCamera="@RigCamera" heightCurve="0: 6; 1: 6"
                     backCurve="0: 11; 1: 11" fovCurve="0: 46; 1: 46" zoomTarget="0" currentZoom="0"/>
          <Object name="LookAt" position="0 1 1.5"/>
          <Camera name="RigCamera"/>
        </Object>
        <Canvas name="RigPlates"><NamePlateLayout cameraRig="@CameraRig" fadeDuration="0.2"/></Canvas></Scene>)");
    scenes.Load("Rig");
    struct Case {
        const char* what;
        bool focused, alarmed;
        float alpha;
    };
    const Case cases[] = {
        {"a mob upon him", false, true, 0.55f},
        {"a mob upon him that the player walks up to", true, true, 0.55f},
        {"the one he would talk to", true, false, 1},
    };
    for (const Case& each : cases) {
        const Ref<WorldObjectInterfaceView> upon =
            scenes.Instantiate(scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"),
                               scenes.FindObject("RigPlates"));
        upon->SetActive(true);
        ShowName(*upon, "Wolf");
        upon->SetFocus(each.focused);
        upon->SetAlarmed(each.alarmed);
        upon->SetHeight(2.4f);
        upon->Follow({0, 0, 0.2f});
        engine.RunFor(3);
        const std::optional<Rect> shown = upon->ShownRect(),
                                  hero =
                                      scenes.FindObject("CameraRig")->RequireComponent<CameraRig>().FollowedOnScreen();
        ASSERT_TRUE(shown && hero) << each.what;
        // Its middle over his head and its foot at most its own height over his hair: his name's place.
        EXPECT_TRUE(shown->Center().x > hero->min.x && shown->Center().x < hero->max.x) << each.what;
        EXPECT_LT(shown->min.y, hero->max.y + shown->Height()) << each.what;
        EXPECT_FLOAT_EQ(upon->Object().GetComponent<CanvasGroup>()->Alpha(), each.alpha) << each.what;
        upon->Object().Destroy();
        engine.RunFrame();
    }
}

TEST_F(Plates, ANameFindsOneBehindItsOwnerInACrowdAsALookAtEveryHeadWould) {
    // A name just over its owner, and one behind him who shows no name, level with it and some way to its right; the
    // rest of a crowd, enough for heads to be looked for in the screen's cells, stands in front, where no name minds
    // them. How far the name slides either way must not depend on how the heads were looked for.
    const NamePlateHeads::Measures measures{.headShare = 0.35f, .groupDepth = 3, .frontDepth = 0.5f, .gapPixels = 4};
    const Rect own{{100, 100}, {140, 200}}, text{{90, 204}, {150, 224}};
    const auto slides = [&](float apart, bool everywhere) {
        NamePlateHeads heads;
        heads.Begin(measures, 64);
        std::vector<Rect> bodies;
        const auto add = [&](const WorldObjectInterfaceView* owner, const Rect& body, float depth) {
            bodies.push_back(body);
            return heads.Add(owner, body, depth);
        };
        const LaidOutPlate laidOut{
            .view = plate.Get(), .shown = text, .hasText = true, .head = add(plate.Get(), own, 20)};
        add(nullptr, {{text.max.x + apart, 150}, {text.max.x + apart + 30, 260}}, 25);
        // Strewn so that the cells are some 40 pixels across.
        for (int i = 0; i < 49; ++i) {
            const Vec2 at(100 + 6 * static_cast<float>(i));
            add(nullptr, {at, at + Vec2(1)}, 0);
        }
        heads.Build(bodies, everywhere);
        const NamePlateOneBehind oneBehind;
        return std::pair(oneBehind.Slide(heads, laidOut, text, 1), oneBehind.Slide(heads, laidOut, text, -1));
    };
    // From well within the 48 pixels that the name keeps from his side, twice its height and its way to its owner, out
    // past them.
    for (const float apart : {10.0f, 25.0f, 35.0f, 45.0f, 60.0f}) {
        const auto scanned = slides(apart, true);
        EXPECT_EQ(slides(apart, false), scanned) << apart << " pixels apart";
        if (apart < 48)
            EXPECT_NE(scanned.second, 0) << apart << " pixels apart: it lies on him";
    }
}

TEST_F(Plates, TheFocusedNameFindsItsPlaceAsideAsALookAtEveryHeadWould) {
    // The focused name over its owner, and crowds behind him: heads near the name, heads far off, heads across the edge
    // of all that its stem may reach, heads side by side with gaps between them, and heads whose sides lie right on the
    // sides of the columns of places looked at. Where the name stands aside, and which places are asked whether they
    // are clear, must not depend on whether each place looks at every head or at those near it. Some heads are not
    // yet known, or are not numbers at all, and so may the owner's own be. Some heads, and the owner's, are drawn
    // elsewhere than their bodies guess, in front of him as well as behind, and are measured only where the search, or
    // a question asked of a place, comes near them: that must not change the place found from where all are measured
    // at once.
    const NamePlateHeads::Measures measures{.headShare = 0.35f, .groupDepth = 3, .frontDepth = 0.5f, .gapPixels = 4};
    const Rect own{{100, 100}, {140, 200}}, text{{90, 204}, {150, 224}};
    const PlateStand stand{text, 0};
    // Its stem reaches three widths of the name either side of the point over its owner, up to the highest place.
    const float reach = 3 * text.Width(), most = 70;
    const Rect reached{{120 - reach, own.min.y}, {120 + reach, text.max.y + most + text.Height()}};
    struct Layout {
        std::vector<Rect> heads;
        std::function<bool(const Rect&)> isClear;
        /// The owner's body, where it is not the usual one.
        std::optional<Rect> ownBody;
        /// Where each head, and then the owner's, is drawn, where it is measured; how far in front of the camera each
        /// stands; whether asking after a place measures the heads near it.
        std::vector<std::optional<Rect>> drawn;
        std::vector<float> depths;
        bool measuredOnAsking = false;
    };
    struct Found {
        std::optional<NamePlateHeads::Aside> aside;
        std::vector<Rect> asked;
    };
    const auto search = [&](const Layout& layout, bool everywhere) {
        NamePlateHeads heads;
        const bool drawn = !layout.drawn.empty();
        heads.Begin(measures, layout.heads.size() + 1, [&](const PlateHead& head) {
            // The owner's comes first, and is drawn last of all.
            const auto index = static_cast<std::size_t>(&head - heads.All().data());
            return layout.drawn[(index + layout.heads.size()) % (layout.heads.size() + 1)];
        });
        const Rect ownBody = layout.ownBody.value_or(own);
        std::vector<Rect> bodies{ownBody};
        const LaidOutPlate laidOut{
            .view = plate.Get(), .shown = text, .hasText = true, .head = heads.Add(plate.Get(), ownBody, 20, drawn)};
        for (std::size_t i = 0; i < layout.heads.size(); ++i) {
            // Given as heads; a head is the top share of its body.
            const Rect& head = layout.heads[i];
            const Rect body{{head.min.x, head.max.y - head.Height() / measures.headShare}, head.max};
            bodies.push_back(body);
            heads.Add(nullptr, body, layout.depths.empty() ? 24 : layout.depths[i], drawn);
        }
        heads.Build(bodies, everywhere);
        Found found;
        found.aside = heads.AsideOnAStem(laidOut, stand, 0, most, [&](const Rect& at) {
            found.asked.push_back(at);
            // Such a question may ask after the heads well beside the place, where a stem may pass.
            if (layout.measuredOnAsking)
                for (const PlateHead& head : heads.All())
                    heads.HeadNear(head, Grown(at, text.Width()));
            return layout.isClear(at);
        });
        return found;
    };
    const auto anywhere = [](const Rect&) { return true; };
    std::mt19937 random(11);
    const auto between = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const auto headAt = [&](Vec2 at) {
        const float size = between(8, 40);
        return Rect{at, at + Vec2(size, 1.1f * size)};
    };
    std::vector<std::pair<std::string, Layout>> layouts;
    layouts.push_back({"no one behind", {{}, anywhere}});
    for (int i = 0; i < 40; ++i) {
        const int count = 20 + 10 * (i % 9);
        Layout near, far, edge, sideBySide, onColumns;
        for (int j = 0; j < count; ++j) {
            near.heads.push_back(headAt({between(reached.min.x, reached.max.x), between(150, reached.max.y)}));
            far.heads.push_back(headAt({between(-900, 1200), between(-600, 1000)}));
            // Across the reach's edges, and some just outside them.
            const float sides[] = {reached.min.x, reached.max.x};
            const Rect head = headAt({sides[j % 2] + between(-45, 5), between(150, reached.max.y + 10)});
            edge.heads.push_back(j % 3 ? head : Moved(head, {0, reached.max.y - head.min.y + between(-6, 1)}));
            // In rows, each a little less than its width from the last.
            const Rect last = sideBySide.heads.empty() || j % 6 == 0 ? headAt({between(reached.min.x, 150), 200})
                                                                     : sideBySide.heads.back();
            sideBySide.heads.push_back(
                headAt({last.max.x + between(0, last.Width()), last.min.y + between(-0.5f, 0.5f) * last.Height()}));
            // Sides on the columns' sides: a quarter of the name's width apart, each a gap out from the name.
            const float column = text.min.x - measures.gapPixels + text.Width() / 4 * static_cast<float>(j % 25 - 12);
            const float across = between(10, 30);
            onColumns.heads.push_back(j % 2 ? Rect{{column - across, 230}, {column, 230 + across}}
                                            : Rect{{column, 200}, {column + across, 200 + across}});
        }
        // Some places are taken by what is not a head: all those left of the point, or those lower than some height.
        const float low = between(0, 60);
        const std::function<bool(const Rect&)> isClear = [i, low](const Rect& at) {
            return i % 3 == 0 || (i % 3 == 1 ? at.min.x >= 120 : at.min.y >= 204 + low);
        };
        // Among those near, some not yet placed, where nothing is known of them yet, and some not numbers at all.
        Layout unknown = near;
        const Rect unplaced[] = {Rect{}, Rect{Vec2(NAN), Vec2(NAN)}, Rect{{NAN, 150}, {NAN, 190}},
                                 Rect{{100, NAN}, {140, 260}}};
        for (std::size_t j = i % 4; j < unknown.heads.size(); j += 4)
            unknown.heads[j] = unplaced[j % std::size(unplaced)];
        for (Layout* layout : {&near, &far, &edge, &sideBySide, &onColumns, &unknown})
            layout->isClear = isClear;
        // Drawn up to a fifth of their bodies' height off the middle of their guesses, and from half as wide to half
        // as wide again, or not at all; some in front of the owner or beside him.
        Layout drawnNear = near, drawnSideBySide = sideBySide;
        for (Layout* layout : {&drawnNear, &drawnSideBySide}) {
            for (const Rect& head : layout->heads) {
                const float body = head.Height() / measures.headShare;
                const Vec2 middle = head.Center() + body * Vec2(between(-0.2f, 0.2f), between(-0.2f, 0.2f)),
                           half = 0.5f * between(0.5f, 1.6f) * head.Size();
                layout->drawn.push_back(
                    layout->drawn.size() % 5 == 4 ? std::nullopt : std::optional(Rect{middle - half, middle + half}));
                layout->depths.push_back(layout->depths.size() % 3 ? 24.0f : between(19, 21));
            }
            layout->drawn.push_back(Rect{{104, 160}, {138, 212}});
            layout->measuredOnAsking = i % 2;
        }
        const std::string which = std::to_string(i) + " of " + std::to_string(count);
        layouts.push_back({"near " + which, std::move(near)});
        layouts.push_back({"far " + which, std::move(far)});
        layouts.push_back({"across the edge " + which, std::move(edge)});
        layouts.push_back({"side by side " + which, std::move(sideBySide)});
        layouts.push_back({"on the columns' sides " + which, std::move(onColumns)});
        layouts.push_back({"some not yet known " + which, unknown});
        layouts.push_back({"drawn near " + which, std::move(drawnNear)});
        layouts.push_back({"drawn side by side " + which, std::move(drawnSideBySide)});
        // Its own not yet known either: nowhere, or not a number.
        if (i < 2) {
            unknown.ownBody = i ? Rect{Vec2(NAN), Vec2(NAN)} : Rect{};
            layouts.push_back({"its own not yet known " + which, std::move(unknown)});
        }
    }
    // That the layouts find places aside, beside the point and below it, and none at all.
    int aside = 0, slid = 0, dropped = 0, none = 0, asideOfUnknown = 0;
    for (const auto& [name, layout] : layouts) {
        const Found scanned = search(layout, true), near = search(layout, false);
        ASSERT_EQ(near.asked, scanned.asked) << name;
        ASSERT_EQ(near.aside.has_value(), scanned.aside.has_value()) << name;
        // Where its owner stands is not known, and so neither is any place aside of him.
        EXPECT_FALSE(layout.ownBody && scanned.aside) << name;
        asideOfUnknown += scanned.aside && name.starts_with("some not yet known");
        if (!scanned.aside) {
            ++none;
            continue;
        }
        EXPECT_EQ(near.aside->rise, scanned.aside->rise) << name;
        EXPECT_EQ(near.aside->slide, scanned.aside->slide) << name;
        EXPECT_EQ(near.aside->drop, scanned.aside->drop) << name;
        ++aside;
        slid += scanned.aside->slide != 0;
        dropped += scanned.aside->drop != 0;
    }
    EXPECT_GT(aside, 20);
    EXPECT_GT(slid, 10);
    EXPECT_GT(dropped, 0);
    EXPECT_GT(none, 20);
    EXPECT_GT(asideOfUnknown, 5);
}

TEST_F(Plates, TheFocusedNamesStemKeepsOffHeadsAsDrawn) {
    // The focused name risen over its owner, where something keeps it from standing lower, and a head right above its
    // owner that the stem straight down would cross: one whose hair and face are drawn past what his body's height
    // guesses, or the followed hero's, who has no plate. Each way of looking at heads keeps the stem off it.
    const NamePlateHeads::Measures measures{.headShare = 0.35f, .groupDepth = 3, .frontDepth = 0.5f, .gapPixels = 4};
    const Rect own{{100, 100}, {140, 200}}, text{{90, 204}, {150, 224}};
    // One who stands behind him, whose head the share of his body's height guesses below the stem's foot, and whose
    // hair is drawn up across the stem.
    const Rect behind{{108, 100}, {132, 190}}, inTheWay{{108, 180}, {132, 246}};
    // The followed hero, whose hair reaches over his figure by as much.
    const Rect heroFigure{{100, 150}, {140, 236}};
    const PlateStand stand{text, 0};
    const auto clearHigh = [](const Rect& at) { return at.min.y >= 264; };
    const struct {
        const char* what;
        std::optional<Rect> drawn;
        std::optional<Rect> hero;
        bool keptOff;
    } cases[] = {
        {"no head in the way", std::nullopt, std::nullopt, false},
        {"a head drawn past its guess", inTheWay, std::nullopt, true},
        {"the followed hero's head", std::nullopt, inTheWay, true},
    };
    for (const auto& each : cases)
        for (const bool everywhere : {false, true}) {
            SCOPED_TRACE(std::string(each.what) + (everywhere ? ", every head" : ", heads near"));
            NamePlateHeads heads;
            heads.Begin(measures, 2, [&](const PlateHead&) { return each.drawn; });
            const LaidOutPlate laidOut{
                .view = plate.Get(), .shown = text, .hasText = true, .head = heads.Add(plate.Get(), own, 20)};
            heads.Add(nullptr, behind, 24, each.drawn.has_value());
            heads.Build({own, behind}, everywhere);
            const auto aside =
                heads.AsideOnAStem(laidOut, stand, 0, 120, clearHigh,
                                   {each.hero ? std::optional(heroFigure) : std::nullopt, [&] { return each.hero; }});
            ASSERT_TRUE(aside);
            const Rect at = stand.At(aside->rise, aside->slide);
            const Vec2 top(at.Center().x, at.min.y), foot = Vec2(own.Center().x, own.max.y - aside->drop);
            EXPECT_GE(at.min.y, 264);
            EXPECT_EQ(SegmentMeetsRect(top, foot, inTheWay), !each.keptOff)
                << "stem from " << top.x << ", " << top.y << " to " << foot.x << ", " << foot.y;
            EXPECT_FALSE(at.Overlaps(inTheWay));
        }
}

TEST_F(Plates, TheFocusedNameKeepsItsPlaceAsideWhileItIsClearAndNoOtherIsClearlyBetter) {
    // The focused name over its owner, and one behind him whose head rises right over the point: the name stands aside
    // of it, as well on the left as on the right, its stem's foot below that head. Between two as good, the heads' idle
    // must not have it hop from one to the other: it keeps the place it stood at last while that is clear and no other
    // stem is shorter by more than the kept share of its own.
    const NamePlateHeads::Measures measures{.headShare = 0.35f, .groupDepth = 3, .frontDepth = 0.5f, .gapPixels = 4};
    const Rect own{{100, 100}, {140, 200}}, text{{90, 204}, {150, 224}}, behind{{105, 60}, {135, 260}};
    const PlateStand stand{text, 0};
    const auto anywhere = [](const Rect&) { return true; };
    const auto onTheLeft = [](const Rect& at) { return at.max.x < 120; };
    // The left shut below a rise, so that the right is a little shorter, though searched after the left.
    const auto leftRaised = [](const Rect& at) { return !(at.max.x < 120 && at.min.y < 210); };
    // Only far out: the left from five steps and a rise, the right from six.
    const auto farOut = [](const Rect& at) {
        if (at.max.x < 120)
            return !(at.min.x > 20) && !(at.min.x > 10 && at.min.y < 220);
        return !(at.min.x > 140 && at.min.x < 170);
    };
    using Place = NamePlateHeads::AsidePlace;
    const struct {
        const char* what;
        std::optional<Place> kept;
        std::function<bool(const Rect&)> isClear;
        Place found;
    } cases[] = {
        {"none kept: the first of the two", std::nullopt, anywhere, {-4, 2}},
        {"the other side, as good", Place{4, 2}, anywhere, {4, 2}},
        {"the other side, no longer clear", Place{4, 2}, onTheLeft, {-4, 2}},
        {"a foot lower on him, a little longer", Place{4, 3}, anywhere, {4, 3}},
        {"further aside, clearly longer", Place{5, 2}, anywhere, {-4, 2}},
        {"straight up, over the head behind", Place{0, 0}, anywhere, {-4, 2}},
        {"nothing kept, the left shut below a rise", std::nullopt, leftRaised, {4, 2}},
        {"kept on the left, raised, a little longer than the right searched after it",
         Place{-4, 2},
         leftRaised,
         {-4, 2}},
        {"nothing kept, only far out", std::nullopt, farOut, {-5, 2}},
        {"kept on the right a step further out than the best on the left", Place{6, 2}, farOut, {6, 2}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        NamePlateHeads heads;
        heads.Begin(measures, 2);
        const LaidOutPlate laidOut{
            .view = plate.Get(), .shown = text, .hasText = true, .head = heads.Add(plate.Get(), own, 20)};
        heads.Add(nullptr, behind, 24);
        heads.Build({own, behind}, false);
        const auto aside = heads.AsideOnAStem(laidOut, stand, 0, 120, each.isClear, {}, each.kept);
        ASSERT_TRUE(aside);
        EXPECT_EQ(std::pair(int{aside->place.across}, int{aside->place.down}),
                  std::pair(int{each.found.across}, int{each.found.down}));
        EXPECT_FLOAT_EQ(aside->slide, each.found.across * text.Width() / 4);
        EXPECT_FLOAT_EQ(aside->drop, each.found.down * own.Height() / 10);
    }
}

TEST_F(Plates, WhetherANameCoversAMobThatHasNoticedTheHeroIsFoundAsALookAtEveryMobWould) {
    // Mobs strewn over the screen and beyond it, some the plate's own, and in some crowds a few whose bodies are not
    // numbers or lie far off; places for the plate near them, far off, edge to edge with them and not numbers either.
    std::mt19937 random(5);
    const auto between = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const auto anywhere = [&](float size) {
        const Vec2 at(between(-200, 1300), between(-200, 2600));
        return Rect{at, at + Vec2(between(0, size), between(0, size))};
    };
    const LaidOutPlate own{.view = plate.Get()};
    int covered = 0, clear = 0;
    for (int crowd = 0; crowd < 20; ++crowd) {
        OwnedRects mobs;
        for (int i = 0; i < 10 * crowd; ++i)
            mobs.emplace_back(i % 7 ? nullptr : plate.Get(), anywhere(i % 5 ? 150.0f : 900.0f));
        if (crowd % 2) {
            mobs.emplace_back(nullptr, Rect{Vec2(NAN), Vec2(NAN)});
            mobs.emplace_back(nullptr, Rect{{-INFINITY, 400}, {INFINITY, 420}});
            mobs.emplace_back(nullptr, Rect{{3e7f, 100}, {3e7f + 50, 200}});
        }
        NamePlateAlarms scanned, near;
        scanned.Keep(mobs, true);
        near.Keep(mobs);
        std::vector<Rect> places{{Vec2(NAN), Vec2(NAN)}, {{3e7f + 10, 150}, {3e7f + 20, 160}}, {{-5, 0}, {5, 5000}}};
        for (const auto& [owner, body] : mobs)
            if (std::isfinite(body.min.x + body.max.x + body.min.y + body.max.y)) {
                // Edge to edge with it on either side, and a hair over.
                places.push_back({{body.max.x, body.min.y}, {body.max.x + 30, body.max.y}});
                places.push_back({{body.min.x - 30, body.min.y}, {body.min.x, body.max.y}});
                places.push_back({{body.max.x - 0.01f, body.min.y}, {body.max.x + 30, body.max.y}});
            }
        for (int i = 0; i < 300; ++i)
            places.push_back(anywhere(400));
        for (const Rect& place : places) {
            const bool covers = scanned.Covers(own, place);
            ASSERT_EQ(near.Covers(own, place), covers) << "crowd " << crowd << ": " << place.min.x << ", "
                                                       << place.min.y << " to " << place.max.x << ", " << place.max.y;
            (covers ? covered : clear) += 1;
        }
    }
    EXPECT_GT(covered, 100);
    EXPECT_GT(clear, 100);
}

TEST_F(Plates, APlatesSmallestDrawnLineIsEnlargedToBeReadAndNoFurther) {
    const float unit = Canvas::ScaleFor(engine.GetPlatform().ScreenSize());
    const auto drawnPixels = [](const char* line, const WorldObjectInterfaceView& view) {
        const Label& label = *view.Object().FindDescendant(line)->GetComponent<Label>();
        return label.FontSize() * label.Object().WorldScale().y;
    };
    // On this screen both lines would be drawn too small to read as authored.
    ASSERT_LT(30 * unit, leastReadablePixels);
    ShowName(*plate, "Borin");
    engine.RunFor(2.5);
    EXPECT_NEAR(drawnPixels("SubLabel", *plate), leastReadablePixels, 0.01f) << "under a second line";
    // Without its second line the name alone is enlarged, as far as it needs and no further; the plate is as large
    // as one that never had a second line, and grows back with its second line.
    const Ref<WorldObjectInterfaceView> alone = Another();
    alone->Follow(ahead + Vec3(3, 0, 0));
    for (WorldObjectInterfaceView* each : {plate.Get(), alone.Get()}) {
        each->SetLabel("Borin", "");
        each->SetDistantTextVisible(true);
        each->SetDetailed(true);
    }
    engine.RunFor(2.5);
    for (const WorldObjectInterfaceView* each : {plate.Get(), alone.Get()})
        EXPECT_NEAR(drawnPixels("Name", *each), leastReadablePixels, 0.01f) << "a name alone";
    plate->SetLabel("Borin", "Level 3");
    engine.RunFrame();
    EXPECT_NEAR(drawnPixels("SubLabel", *plate), leastReadablePixels, 0.01f) << "the second line back";
}

TEST_F(Plates, APlateThatStartsOutOfViewShowsNothing) {
    const Ref<WorldObjectInterfaceView> late = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<WorldObjectInterfaceView>("world/NamePlate"), scenes.FindObject("NamePlates"));
    late->SetActive(true);
    late->Follow(behind);
    engine.RunFrame();
    EXPECT_FALSE(late->IsInView());
    EXPECT_FALSE(late->Object().Children().front()->IsActiveSelf());
}

TEST_F(Plates, TheMarkThatFadesOverAMobsHeadIsTheOneItWearsNow) {
    // The marks of attention and of aggro, and one that is given its fading only once it has been worn without; the
    // aggro mark's object goes while it is worn.
    std::vector<Ref<SceneObject>> faces;
    for (const char* name : {"Attention", "Aggro", "Bare"})
        faces.push_back(scenes.CreateObject(name, scenes.FindObject("Elsewhere")));
    for (const Ref<SceneObject>& face : faces)
        face->AddComponent<RectTransform>();
    faces[0]->AddComponent<CanvasGroup>();
    faces[1]->AddComponent<CanvasGroup>();
    const auto groupOf = [&](std::size_t face) { return faces[face]->GetComponent<CanvasGroup>(); };
    struct Step {
        const char* what;
        std::optional<std::size_t> face;
        /// What happens to it once it is worn.
        std::function<void()> then;
    };
    const Step steps[] = {
        {"attention", 0, {}},
        {"aggro", 1, {}},
        {"attention again", 0, {}},
        {"a mark that does not fade", 2, {}},
        {"the same mark once it fades", 2, [&] { faces[2]->AddComponent<CanvasGroup>(); }},
        {"none", std::nullopt, {}},
        {"aggro after none", 1, {}},
        {"aggro gone", 1,
         [&] {
             faces[1]->Destroy();
             engine.RunFrame();
         }},
    };
    for (const Step& step : steps) {
        plate->SetHeadMark(step.face ? faces[*step.face]->GetComponent<RectTransform>() : nullptr);
        if (step.then)
            step.then();
        // Asked twice, as each frame asks again.
        for (int ask = 0; ask < 2; ++ask)
            EXPECT_EQ(plate->HeadMarkGroup(),
                      step.face && !faces[*step.face]->IsDestroyed() ? groupOf(*step.face) : nullptr)
                << step.what;
        engine.RunFrame();
    }
}

TEST_F(Plates, TheMarkOverAMobsHeadIsPlacedByWhatHoldsItNowAsAFreshLookWouldPlaceIt) {
    // Three world canvases that keep what they hold whole on the screen, the last with its middle beyond the edge.
    engine.GetResources().Add("templates/MarkHolders.xml", R"(<Object>
        <WorldCanvas name="Near" size="70" scale="0.01" position="-2 0 20"><StaysWholeOnScreen/>
          <Panel name="Face" size="60"/></WorldCanvas>
        <WorldCanvas name="Far" size="70" scale="0.01" position="3 1 20"><StaysWholeOnScreen/></WorldCanvas>
        <WorldCanvas name="Beyond" size="70" scale="0.01" position="40 0 20"><StaysWholeOnScreen/></WorldCanvas></Object>)");
    const Ref<SceneObject> holders = scenes.Instantiate(scenes.GetAssets().LoadTemplate("MarkHolders"));
    const auto holder = [&](const char* name) { return holders->FindChild(name); };
    RectTransform& face = *holder("Near")->FindChild("Face")->GetComponent<RectTransform>();
    const Camera& camera = *Camera::Main(scenes);
    // Where a look up the face's parents in this frame places it.
    const auto afresh = [&]() -> std::optional<Rect> {
        if (const auto* const whole = face.Object().GetComponentInParent<StaysWholeOnScreen>();
            whole && !whole->IsShown())
            return std::nullopt;
        const Rect rect = StaysWholeOnScreen::OnScreen(face, camera);
        return rect.IsEmpty() ? std::nullopt : std::optional(rect);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool shown;
    };
    const Step steps[] = {
        {"under the first", [] {}, true},
        {"moved under another", [&] { face.Object().SetParent(holder("Far")); }, true},
        {"moved under one whose middle is off the screen", [&] { face.Object().SetParent(holder("Beyond")); }, false},
        {"that one no longer kept whole", [&] { holder("Beyond")->GetComponent<StaysWholeOnScreen>()->Remove(); },
         true},
        {"back under the first", [&] { face.Object().SetParent(holder("Near")); }, true},
    };
    plate->SetHeadMark(&face);
    std::optional<Rect> before;
    for (const Step& step : steps) {
        step.change();
        engine.RunFrame();
        const std::optional<Rect> now = plate->HeadMarkRect(camera);
        EXPECT_EQ(now.has_value(), step.shown) << step.what;
        EXPECT_EQ(now, afresh()) << step.what;
        EXPECT_NE(now, before) << step.what << ": the step changes where it is";
        // Asked again in the same frame.
        EXPECT_EQ(plate->HeadMarkRect(camera), now) << step.what;
        before = now;
    }
}

} // namespace
} // namespace tolvaris
