/*
 * Checks where the UI layout puts widgets and how much it computes again after a change. The tests
 * show XML markup, change the tree or a rectangle in code, then compare sizes or a place string:
 * x, y, width and height in canvas units, measured from the top-left corner with y growing
 * downwards, while offsets and anchors count upwards. Many read a place straight after a change,
 * with no frame between, so the query itself has to bring the layout up to date. Others run frames
 * first, so that the counters of layouts and text shapings have settled before they are compared.
 */
#include "WidgetFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/text/Fonts.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {
namespace {

using WidgetLayout = WidgetFixture;

TEST_F(WidgetLayout, PlacesByTheRules) {
    // On the canvas of 1080 by 1920, a size of 100 50 without an anchor is centred at (1080 - 100)
    // / 2 = 490. Anchored top-right, margin and offset add up: 1080 - 100 - 10 - 1 = 969. The
    // padded column skips its inactive and its anchored child: 5 + 30 + 10 + 22 + 5 = 72 high. In
    // the growing row, 1080 - 100 - 2 * 40 = 900 units are split 1 to 2, so X is 600 wide and
    // starts at 100 + 40 + 300 + 40 = 480.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Panel name="X" size="100 50"/>)", "490 935 100 50"},
        {R"(<Panel name="X" size="100 50" anchor="top-right" margin="10 20" offset="-1 -2"/>)", "969 22 100 50"},
        {R"(<Panel name="X" anchor="fill" margin="1 2 3 4"/>)", "1 2 1076 1914"},
        {R"(<Panel name="X" anchor="bottom-fill" height="100" maxWidth="80"/>)", "500 1820 80 100"},
        {R"(<Panel name="X" anchor="0.25 0.75" size="20"/>)", "260 470 20 20"},
        {R"(<Object><Object><Panel name="X" anchor="top-left" size="9"/></Object></Object>)", "0 0 9 9"},
        {R"(<Column name="X" anchor="top-left" padding="5" gap="10"><Panel size="30"/><Panel size="99" active="false"/>
            <Panel size="20" margin="1"/><Panel size="500" anchor="center"/></Column>)",
         "0 0 40 72"},
        {R"(<Column anchor="fill" padding="40"><Spacer/><Panel name="X" height="80"/></Column>)", "40 1800 1000 80"},
        {R"(<Row anchor="top-fill" gap="40"><Panel size="100"/><Panel grow="1"/><Panel name="X" grow="2" height="50"/></Row>)",
         "480 25 600 50"},
        {R"(<Row anchor="top-fill" justify="space-between" align="stretch"><Panel size="70"/><Panel name="X" width="80"/></Row>)",
         "1000 0 80 70"},
        {R"(<Grid anchor="top-left" width="320" columns="3" gap="10" cellAspect="2">
            <Panel/><Panel/><Panel/><Panel/><Panel name="X" size="7"/></Grid>)",
         "110 60 100 50"},
        {R"(<Grid anchor="top-left" width="250" cellSize="100 40"><Panel/><Panel/><Panel name="X"/></Grid>)",
         "25 40 100 40"},
        {R"(<Column anchor="top-fill" maxHeight="300"><Panel height="100"/>
            <Column><ScrollView name="X"><Panel height="900"/></ScrollView></Column></Column>)",
         "0 100 1080 200"},
    };
    // The measured widget is called X in each case, and the markup is streamed so that a failure
    // tells which case it was.
    for (const auto& [widgets, place] : cases) {
        Show(widgets);
        EXPECT_EQ(Place("X"), place) << widgets;
    }
}

// The row has 500 units for both labels. The price keeps its full width and the name gets the
// rest, so the longer name breaks into three lines of 50 units and the card grows from 50 to 150.
TEST_F(WidgetLayout, ALongTextWrapsBeforeItsNeighbourGivesWay) {
    Show(R"(<Column name="Card" width="500"><Row><Label name="Name" fontSize="40" text="Axe"/>
            <Label name="Price" fontSize="40" text="120 gold"/></Row></Column>)");
    const Vec2 price = Find("Price").Size();
    EXPECT_EQ(Find("Card").Size().y, 50);
    Find<Label>("Name").SetText("Greataxe of the Frozen Northern Wastelands");
    EXPECT_EQ(Find("Card").Size().y, 150);
    EXPECT_EQ(Find("Price").Size(), price);
    EXPECT_NEAR(Find("Name").Size().x, 500 - price.x, 0.01);
}

// Going back to an earlier text, font size or width must give exactly the earlier measure, hence
// the exact comparisons. Only the halved font size gets a tolerance, as glyph widths need not
// scale exactly.
TEST_F(WidgetLayout, ALabelsMeasuresFollowItsTextSizeAndWidth) {
    Show(R"(<Label name="Tag" fontSize="40" text="Axe"/>)");
    auto& label = Find<Label>("Tag");
    const float shortWidth = label.PreferredWidth();
    label.SetPlainText("Axe of the Ages");
    const float longWidth = label.PreferredWidth();
    EXPECT_GT(longWidth, 2 * shortWidth);
    label.SetFontSize(20);
    EXPECT_NEAR(label.PreferredWidth(), longWidth / 2, 2);
    label.SetFontSize(40);
    EXPECT_EQ(label.PreferredWidth(), longWidth);

    const float oneLine = label.PreferredHeight(longWidth);
    EXPECT_GT(label.PreferredHeight(longWidth / 3), 2 * oneLine);
    EXPECT_EQ(label.PreferredHeight(longWidth), oneLine);
    label.SetPlainText("Axe");
    EXPECT_EQ(label.PreferredWidth(), shortWidth);
}

TEST_F(WidgetLayout, FollowsChangesOfTheTree) {
    Show(
        R"(<Row anchor="top-left"><Panel name="A" size="10"/><Panel name="B" size="20"/><Panel name="C" size="20"/></Row>
            <Column name="Other" anchor="top-right"/>)");
    EXPECT_EQ(Place("C"), "30 0 20 20");
    // The new size is set while A is off. It takes no room at first, so C moves from 30 to 20;
    // switched on again, A counts with its new width of 4.
    Find("A").SetActive(false);
    Find("A").SetSizeDelta({4, 20});
    EXPECT_EQ(Place("C"), "20 0 20 20");
    Find("A").SetActive(true);
    // The order of siblings is the order in the row: A, C, B now, which puts C right behind the 4
    // units of A.
    Find("B").Object().SetAsLastSibling();
    EXPECT_EQ(Place("C"), "4 0 20 20");
    Find("A").Object().Destroy();
    EXPECT_EQ(Place("B"), "20 0 20 20");
    Find("C").Object().SetParent(&Find("Other").Object());
    EXPECT_EQ(Place("B"), "0 0 20 20");
    EXPECT_EQ(Place("C"), "1060 0 20 20");
}

TEST_F(WidgetLayout, WhatCodeHasMovedStaysThere) {
    Show(
        R"(<Panel name="Plate" anchor="bottom-left" pivot="0.5 0" size="40"/><Panel name="Off" anchor="fill" active="false"/>)");
    RectTransform& plate = Find("Plate");
    // The position is in screen pixels, two units each, so 100, 200 becomes an anchored position
    // of 200, 400. The pivot is the middle of the lower side: at a width of 80 the left edge is
    // 200 - 40 = 160, and the top is 1920 - 400 - 40 = 1480.
    plate.Object().SetPosition({100, 200, 0});
    plate.SetWidth(80);
    engine.RunFrame();
    EXPECT_EQ(Place("Plate"), "160 1480 80 40");
    EXPECT_EQ(plate.AnchoredPosition(), Vec2(200, 400));

    TweenAnchoredPosition(&plate, {40, 0}, 0.2f);
    // Runs past the tween's 0.2 seconds, so that the end value is compared and not a step on the
    // way.
    engine.RunFor(0.3);
    EXPECT_EQ(Place("Plate"), "0 1880 80 40");
    // An inactive rectangle still answers with its laid-out size when asked.
    EXPECT_EQ(Find("Off").Size(), Vec2(1080, 1920));
}

TEST_F(WidgetLayout, AnAnchoredRectangleFollowsItsParentWhateverItsSiblingsDo) {
    Show(R"(<Panel name="Box" anchor="top-left" size="200"><Panel name="Corner" anchor="bottom-right" size="10"/>
            <Panel name="Other" anchor="top-left" size="10"/></Panel>)");
    EXPECT_EQ(Place("Corner"), "190 190 10 10");
    Find("Other").SetWidth(30);
    EXPECT_EQ(Place("Other"), "0 0 30 10");
    EXPECT_EQ(Place("Corner"), "190 190 10 10");
    // Two separate changes of the parent, both of which the corner must follow: 300 - 10 = 290 and
    // 250 - 10 = 240.
    Find("Box").SetWidth(300);
    Find("Box").SetHeight(250);
    EXPECT_EQ(Place("Corner"), "290 240 10 10");
}

TEST_F(WidgetLayout, ARectangleFoundLaidOutFollowsEveryChangeAboveItAndNoneBesideIt) {
    Show(R"(<Panel name="Outer" anchor="top-left" size="200"><Panel name="Middle" anchor="fill" margin="10">
            <Panel name="Leaf" anchor="bottom-right" size="10"/></Panel></Panel>
            <Panel name="Other" anchor="top-right" size="100"/>)");
    // Reading the place lays the leaf out, so each change below meets a rectangle that already has
    // a result: 200 - 10 - 10 = 180.
    EXPECT_EQ(Place("Leaf"), "180 180 10 10");
    // A change beside it leaves it as it was, and is laid out where it is asked for.
    Find("Other").SetWidth(50);
    EXPECT_EQ(Place("Leaf"), "180 180 10 10");
    EXPECT_EQ(Place("Other"), "1030 0 50 100");
    // Each change above it moves it at once, however far up, also one made while it was off.
    Find("Outer").SetWidth(300);
    EXPECT_EQ(Place("Leaf"), "280 180 10 10");
    Find("Middle").SetMargin(Insets::All(20));
    EXPECT_EQ(Place("Leaf"), "270 170 10 10");
    Find("Outer").Object().SetActive(false);
    Find("Outer").SetHeight(400);
    Find("Outer").Object().SetActive(true);
    EXPECT_EQ(Place("Leaf"), "270 370 10 10");
    // The new parent is 50 by 100 at x 1030. Less the margin of 20 on each side, Middle is 10 by
    // 60 from 1050, 20, and the leaf fills its lowest 10 units, at y 70.
    Find("Middle").Object().SetParent(&Find("Other").Object());
    EXPECT_EQ(Place("Leaf"), "1050 70 10 10");
}

TEST_F(WidgetLayout, AChangedAnchoredRectangleIsLaidOutWithoutItsParent) {
    std::string plates;
    for (int i = 0; i < 50; ++i)
        plates += fmt::format(R"(<Panel name="Plate{0}" anchor="bottom-left" pivot="0.5 0" offset="{1} 100">
            <Label name="Name{0}" fontSize="20" text="{0}"/></Panel>)",
                              i, 20 * i);
    Show(R"(<Column name="List" anchor="top-left"><Panel name="First" size="30"/><Panel name="Holder" size="40">
            <Panel name="Badge" anchor="top-right"><Label name="Count" fontSize="20" text="1"/></Panel></Panel></Column>
            <Panel name="Sheet" anchor="fill"><Column name="Inner" anchor="center"><Label name="Deep" fontSize="20" text="a"/>
            </Column></Panel>)" +
         plates);
    // Settles the first layout, so that the count taken below holds only what the later changes
    // cost.
    engine.RunFrame();
    const std::string neighbour = Place("Plate4");
    const Vec2 badge = Find("Badge").Size();
    const std::uint64_t arranged = ui.LayoutCount();

    // Only the plate and its label are arranged again, not the canvas with the other plates.
    Find<Label>("Name3").SetText("A far longer name");
    engine.RunFrame();
    EXPECT_EQ(ui.LayoutCount(), arranged + 2);
    // The plate has no size of its own and takes that of its label, which is why the label's
    // change has to reach it.
    EXPECT_EQ(Find("Plate3").Size(), Find("Name3").Size());
    EXPECT_GT(Find("Plate3").Size().x, Find("Plate4").Size().x * 3);
    EXPECT_EQ(Place("Plate4"), neighbour);

    // Below a rectangle of a column, the column is left alone too.
    Find<Label>("Count").SetText("1000");
    engine.RunFrame();
    EXPECT_EQ(ui.LayoutCount(), arranged + 4);
    EXPECT_GT(Find("Badge").Size().x, badge.x);
    // The badge grows from its top-right anchor, so that corner stays on the holder's.
    EXPECT_EQ(Find("Badge").ScreenRect().max, Find("Holder").ScreenRect().max);

    // A change while an ancestor is switched off shows once it is back.
    Find("Sheet").SetActive(false);
    Find<Label>("Deep").SetText("a good deal wider");
    Find("Sheet").SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Find("Inner").Size(), Find("Deep").Size());
    EXPECT_GT(Find("Inner").Size().x, badge.x * 4);

    // A rectangle that takes an anchor leaves its column's flow, which closes up.
    Find("First").SetAnchors(Vec2(1), Vec2(1));
    engine.RunFrame();
    EXPECT_EQ(Place("Holder"), "0 0 40 40");
}

TEST_F(WidgetLayout, RectanglesThatComeAndGoWhileTheirParentIsOffAreNotKept) {
    engine.GetResources().Add("templates/Marker.xml", R"(<Panel anchor="top-right" size="10">
        <Label fontSize="20" text="x"/></Panel>)");
    Show(R"(<Panel name="Hidden" anchor="fill" active="false"><Panel name="Inner" anchor="fill"/></Panel>)");
    engine.RunFrame();
    const Template<> marker = engine.Scenes().GetAssets().LoadTemplate("Marker");
    // Weak references, as strong ones would themselves keep the rectangles alive.
    std::vector<WeakRef<RectTransform>> gone;
    // Switched off itself, and below something switched off.
    for (const char* const parent : {"Hidden", "Inner", "Hidden", "Inner"}) {
        const Ref<SceneObject> made = engine.Scenes().Instantiate(marker, &Find(parent).Object());
        gone.emplace_back(&RectOf(*made));
        engine.RunFrame();
        made->Destroy();
        engine.RunFrame();
    }
    // The last object is held until its loop pass ends, so one more frame runs with no reference
    // left here.
    engine.RunFrame();
    for (const WeakRef<RectTransform>& rect : gone)
        EXPECT_FALSE(rect.Lock());

    // The counterpart: one made under a hidden parent that stays must be laid out once shown, at
    // 1080 - 10 = 1070.
    const Ref<SceneObject> last = engine.Scenes().Instantiate(marker, &Find("Inner").Object());
    last->SetName("Last");
    Find("Hidden").Object().SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(Place("Last"), "1070 0 10 10");
}

/// Draws real pixels, as painting is where a label could shape its text again.
class DrawnWidgets : public WidgetFixture {
protected:
    DrawnWidgets() : WidgetFixture(GraphicsMode::Offscreen) {}
};

TEST_F(DrawnWidgets, OnlyWhatChangedIsLaidOutAndShaped) {
    std::string cells;
    for (int i = 0; i < 500; ++i)
        cells += fmt::format(R"(<Panel name="Cell{0}"><Label name="Count{0}" text="{0}"/></Panel>)", i);
    Show(R"(<ScrollView name="List" anchor="fill"><Grid columns="5" cellAspect="1">)" + cells + "</Grid></ScrollView>");
    const auto frame = [&] {
        engine.RunFrame();
        engine.Rendering().Render();
    };
    frame();
    ui.DumpVisibleWidgets();
    // Layouts and text shapings so far, compared as a pair so that neither can rise unnoticed.
    const auto work = [&] { return std::pair(ui.LayoutCount(), ui.GetFonts().ShapeCount()); };
    const auto before = work();
    frame();
    EXPECT_EQ(work(), before);

    // Setting the same text, a new colour or a scroll position must cost no layout and no shaping.
    // Several frames are drawn after it, so work put off to a later frame would count too.
    Find<Label>("Count7").SetText("7");
    Find<Label>("Count7").SetColor(Color::Black());
    Find<ScrollView>("List").ScrollToEnd();
    for (int i = 0; i < 6; ++i)
        frame();
    // Five columns of 1080 / 5 = 216 units: the last cell starts at 4 * 216 = 864, and at 1920 -
    // 216 = 1704 once scrolled to the end.
    EXPECT_EQ(Place("Cell499"), "864 1704 216 216");
    EXPECT_EQ(work(), before);

    Find<Label>("Count7").SetText("77");
    frame();
    // The list, its grid, the cell and the label: the canvas around the list keeps its layout.
    EXPECT_EQ(work(), std::pair(before.first + 4, before.second + 1));
    EXPECT_EQ(Place("Cell499"), "864 1704 216 216");
}

class WideWindow : public WidgetFixture {
protected:
    // The height stays 1920 units, so 720 pixels give a scale of 0.375 and 1280 pixels become
    // about 3413 units. The narrow panel is centred in them: (3413 - 1080) / 2, rounded to 1167.
    WideWindow() : WidgetFixture(GraphicsMode::None, 1280, 720) {}
};

TEST_F(WideWindow, AddsUnitsAtTheSides) {
    Show(R"(<Panel name="All" anchor="fill"/><Panel name="Narrow" anchor="fill" maxWidth="1080"/>)");
    EXPECT_EQ(Place("All"), "0 0 3413 1920");
    EXPECT_EQ(Place("Narrow"), "1167 0 1080 1920");
}

// Whoever holds a rectangle past its game holds valid memory, and marking it reads nothing of the game that went.
TEST(RectangleLifetime, ARectangleHeldPastItsGameCanStillBeMarked) {
    // Declared outside the block, so that it outlives the engine, which is destroyed at the
    // block's end.
    Ref<RectTransform> kept;
    {
        Engine engine({.platform = {.graphics = GraphicsMode::None, .width = 540, .height = 960},
                       .virtualClock = DateTime::UnixEpoch(),
                       .drawEveryFrame = false});
        engine.GetResources().Add("scenes/Held.xml", R"(<Scene><Canvas><Panel name="P" size="10"/></Canvas></Scene>)");
        engine.Scenes().Load("Held");
        engine.RunFrame();
        kept = &RectOf(*engine.Scenes().FindObject("P"));
        // Has the rectangle laid out while its game lives, so the mark further down changes one
        // that was up to date.
        kept->GetRect();
    }
    kept->MarkLayoutStale();
    EXPECT_TRUE(kept->IsDestroyed());
}

} // namespace
} // namespace tolvaris
