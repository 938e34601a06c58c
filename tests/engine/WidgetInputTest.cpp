#include "WidgetFixture.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::Not;

class WidgetInput : public WidgetFixture {
protected:
    template <class... Args>
    void Record(Event<Args...>& event, std::string word) {
        subscriptions += event.Subscribe([this, word](const Args&... args) {
            heard += word + (std::string() + ... + fmt::format("({})", args)) + ' ';
        });
    }

    void Watch(std::string_view button) {
        Record(Find<Button>(button).pressed, "down");
        Record(Find<Button>(button).released, "up");
        Record(Find<Button>(button).clicked, "click");
    }

    std::string Heard() { return std::exchange(heard, {}); }

    std::string heard;
    Subscriptions subscriptions;
};

const Vec2 center(270, 480);

TEST_F(WidgetInput, ATapReachesWhatIsOnTop) {
    const std::pair<const char*, bool> covers[] = {
        {R"(<Panel anchor="fill" color="#0000"/>)", true},
        {R"(<Panel anchor="fill"/><Label text="Text"/><Icon sprite="🔥" color="red"/>)", false},
        {R"(<Panel anchor="fill" color="red" takesTaps="false"/>)", false},
        {R"(<Panel anchor="fill" color="red" scale="0"/>)", false},
        {R"(<Panel anchor="fill" color="red"><CanvasGroup blocksTaps="false"/></Panel>)", false},
        {R"(<Panel size="20" offset="40 0" color="red" touchPadding="-40"/>)", true},
        {R"(<Panel size="400 20" offset="0 150" color="red" rotation="90"/>)", true},
        {R"(<Panel size="20" offset="40 0"><Mask/><Panel size="400" color="red"/></Panel>)", false},
        {R"(<Canvas sortOrder="-1"><Panel anchor="fill" color="red"/></Canvas>)", false},
        {R"(<Canvas sortOrder="1"><Panel anchor="fill" color="red"/></Canvas>)", true},
    };
    for (const auto& [cover, covered] : covers) {
        Show(std::string(R"(<Button name="B" size="200"><Panel size="50" color="red"/></Button>)") + cover);
        Watch("B");
        Tap(center);
        EXPECT_EQ(Heard(), covered ? "" : "down up click ") << cover;
    }
}

TEST_F(WidgetInput, AButtonClicksOnlyWhenItShould) {
    Show(R"(<Panel name="Group"><CanvasGroup/><Button name="B" size="200"/></Panel>)");
    Watch("B");
    Down(center);
    Up({10, 10});
    EXPECT_EQ(Heard(), "down up ");

    Down(center, 0);
    Down(center, 1);
    Up(center, 1);
    Up(center, 0);
    EXPECT_EQ(Heard(), "down up click ");

    Down(center);
    Find<Button>("B").SetInteractable(false);
    Up(center);
    EXPECT_EQ(Heard(), "down up ");

    Find<Button>("B").SetInteractable(true);
    Find<CanvasGroup>("Group").SetInteractable(false);
    Tap(center);
    EXPECT_EQ(Heard(), "down up ");

    Find<CanvasGroup>("Group").SetInteractable(true);
    subscriptions += Find<Button>("B").released.Subscribe([this] { engine.Scenes().UnloadAll(); });
    Tap(center);
    EXPECT_EQ(Heard(), "down up ");
}

TEST_F(WidgetInput, DraggingAListTakesThePressAndGlidesToRest) {
    Show(
        R"(<ScrollView name="List" anchor="fill"><Button name="B" height="2500"/><Label text="End" height="60"/></ScrollView>)");
    Watch("B");
    ScrollView& list = Find<ScrollView>("List");
    EXPECT_THAT(ui.DumpVisibleWidgets(), Not(HasSubstr("\"End\"")));

    list.SetScrollingEnabled(false);
    Down(center);
    Move(center + Vec2(0, 50));
    EXPECT_EQ(Heard(), "down ");
    list.SetScrollingEnabled(true);
    Move(center + Vec2(0, 100));
    EXPECT_EQ(list.Position(), 100);
    Up(center + Vec2(0, 100));
    EXPECT_EQ(Heard(), "up ");
    engine.RunFor(3);
    EXPECT_EQ(list.Position(), 640);
    EXPECT_THAT(ui.DumpVisibleWidgets(), HasSubstr("\"End\""));

    Send(PointerEvent{PointerAction::Move, mousePointerId, center});
    Send(WheelEvent{1});
    EXPECT_EQ(list.Position(), 480);
    list.ScrollToStart();
    list.ScrollIntoView(Find("Label"));
    EXPECT_EQ(list.Position(), 640);

    Find("B").SetHeight(100);
    engine.RunFor(1);
    EXPECT_EQ(list.Position(), 0);
}

TEST_F(WidgetInput, AListLetGoSettlesWithNoStripOfARowAtItsStart) {
    // Rows of 300 units with gaps of 20 in a view of 1920: their far edges lie at 300, 620, 940 and so on, and the
    // list ends at the sixth's.
    std::string rows;
    for (int row = 0; row < 12; ++row)
        rows += R"(<Button height="300"/>)";
    Show(R"(<ScrollView name="List" anchor="fill" gap="20">)" + rows + "</ScrollView>");
    ScrollView& list = Find<ScrollView>("List");
    ASSERT_EQ(list.Range(), 1900);
    EXPECT_THAT(list.RestingPlaces(), testing::ElementsAre(0, 300, 620, 940, 1260, 1580, 1900));

    // Let go slowly at one place, it comes to rest at the nearest edge between rows, or at an end.
    const std::pair<float, float> drags[] = {{100, 0}, {200, 300}, {700, 620}, {1300, 1260}, {1890, 1900}};
    for (const auto& [letGo, rest] : drags) {
        list.ScrollToStart();
        Down(center);
        Move(center + Vec2(0, 20));
        Move(center + Vec2(0, letGo / 2));
        engine.RunFor(0.5);
        ASSERT_EQ(list.Position(), letGo);
        Up(center + Vec2(0, letGo / 2));
        engine.RunFor(1);
        EXPECT_EQ(list.Position(), rest) << "let go at " << letGo;
    }

    // A fling glides on and then settles the same way, past where it was let go.
    list.ScrollToStart();
    Down(center);
    for (int step = 1; step <= 4; ++step)
        Move(center + Vec2(0, 20 + 40.0f * step));
    Up(center + Vec2(0, 180));
    const float letGo = list.Position();
    engine.RunFor(3);
    EXPECT_GT(list.Position(), letGo + 100);
    EXPECT_THAT(list.RestingPlaces(), testing::Contains(list.Position()));

    // A row brought into view lands whole below an edge between rows, clear of the fade, not a few units short.
    list.ScrollToStart();
    list.ScrollIntoView(*Find("List").Object().Children()[7]->As<RectTransform>());
    EXPECT_EQ(list.Position(), 940);
}

TEST_F(WidgetInput, AListAtRestStopsOnWholeRowsAndFadesTheLastTowardAnEdgeWithMoreBeyond) {
    // Rows of 300 units with gaps of 20. In a view of 1150 resting at 620, the view's start lies on the second row's
    // far side and its end would cut the sixth, 170 units of it showing: that row is left out with the gap before
    // it, so that the view ends on the fifth row's far side, and that row fades out there; so too at the start, where
    // the fourth row would show 190 units. At the end of the list the view's start would cut the ninth row, its last
    // 190 showing: no resting place puts a row's edge there, so that row shows, fading out to nothing toward the edge
    // over half of it. So too where the view was put between resting places, at 700, where its start cuts the third
    // row and its end the sixth, 240 and 250 units of them showing; at 900, the third shows only a strip of 40,
    // which is left out with the gap after it, while the seventh shows its first 130. In a view of 1000 the row cut
    // at either end shows only a strip of 40, which is left out. A list that peeks shows the row that its end cuts
    // by more than a strip also where its start lies on a row's edge, fading out to nothing over half of it.
    std::string rows;
    for (int row = 0; row < 12; ++row)
        rows += R"(<Button height="300"/>)";
    constexpr float end = -1;
    struct Case {
        const char* view;
        float position;
        float top, bottom, leftOutTop, leftOutBottom;
        float faintestTop = 0, faintestBottom = 0;
    };
    const Case cases[] = {
        {R"(width="1080" height="1150")", 620, 32, 32, 20, 190},
        {R"(width="1080" height="1150")", 0, 0, 32, 0, 210},
        {R"(width="1080" height="1150")", end, 95, 0, 0, 0},
        {R"(width="1080" height="1150")", 700, 120, 125, 0, 0},
        {R"(width="1080" height="1150")", 900, 32, 65, 60, 0},
        {R"(width="1080" height="1150" edgeFade="120")", 620, 120, 120, 20, 190},
        {R"(width="1080" height="1150" edgeFade="120")", 0, 0, 120, 0, 210},
        {R"(width="1080" height="1000")", 0, 0, 32, 0, 60},
        {R"(width="1080" height="1000")", end, 32, 0, 60, 0},
        {R"(width="1080" height="1150" edgeFade="0")", 620, 0, 0, 20, 190},
        {R"(width="1080" height="1150" edgeFade="0")", end, 0, 0, 0, 0},
        // Where it fades to more than nothing, only a whole row at an edge with more beyond does so.
        {R"(width="1080" height="1150" fadesTo="0.4")", 620, 32, 32, 20, 190, 0.4f, 0.4f},
        {R"(width="1080" height="1000" fadesTo="0.4")", 0, 0, 32, 0, 60, 0, 0.4f},
        {R"(width="1080" height="1150" fadesTo="0.4")", end, 95, 0, 0, 0, 0, 0},
        {R"(width="1080" height="1150" edgeFade="0" fadesTo="0.4")", 620, 0, 0, 20, 190},
        {R"(width="1080" height="1150" peeks="true")", 0, 0, 95, 0, 0},
        {R"(width="1080" height="1150" peeks="true" fadesTo="0.4")", 620, 32, 85, 20, 0, 0.4f, 0},
        {R"(width="1080" height="1150" peeks="true")", end, 95, 0, 0, 0},
        {R"(width="1080" height="1000" peeks="true")", 0, 0, 32, 0, 60},
    };
    for (const Case& one : cases) {
        Show(std::string(R"(<ScrollView name="List" gap="20" )") + one.view + ">" + rows + "</ScrollView>");
        ScrollView& list = Find<ScrollView>("List");
        list.SetPosition(one.position == end ? list.Range() : one.position);
        engine.RunFor(0.1);
        const std::optional<Widget::ChildClip> clip = list.ClipOfChildren();
        ASSERT_TRUE(clip);
        const std::string what = fmt::format("{} at {}", one.view, one.position);
        const Rect view = RectOf(list).LastRect();
        EXPECT_FLOAT_EQ(clip->softness.top, one.top) << what;
        EXPECT_FLOAT_EQ(clip->softness.bottom, one.bottom) << what;
        EXPECT_FLOAT_EQ(view.max.y - clip->rect.max.y, one.leftOutTop) << what;
        EXPECT_FLOAT_EQ(clip->rect.min.y - view.min.y, one.leftOutBottom) << what;
        EXPECT_FLOAT_EQ(clip->cutOpacity, 1) << what;
        EXPECT_FLOAT_EQ(clip->faintest.top, one.faintestTop) << what;
        EXPECT_FLOAT_EQ(clip->faintest.bottom, one.faintestBottom) << what;
    }

    // While the rows move, the fade is the list's own, as the cut row changes from frame to frame, and a row that an
    // edge cuts fades out to nothing there.
    Show(R"(<ScrollView name="List" gap="20" width="1080" height="1150" fadesTo="0.4">)" + rows + "</ScrollView>");
    Down(center);
    Move(center + Vec2(0, 20));
    Move(center + Vec2(0, 60));
    ASSERT_GT(Find<ScrollView>("List").Position(), 0);
    EXPECT_FLOAT_EQ(Find<ScrollView>("List").ClipOfChildren()->softness.bottom, 32);
    EXPECT_FLOAT_EQ(Find<ScrollView>("List").ClipOfChildren()->cutOpacity, 1);
    EXPECT_EQ(Find<ScrollView>("List").ClipOfChildren()->faintest, Insets{});
}

TEST_F(WidgetInput, AListThatComesToRestEasesIntoItsLookAtRest) {
    // Let go at 700, the list settles at 620, where at rest the view leaves out the 190 units below its fifth row and
    // fades that row to 0.4 at its lower side. The frame in which it stops still shows the rows as they moved; from
    // the next on, the edge rises and the faint row comes in by degrees, not at once.
    std::string rows;
    for (int row = 0; row < 12; ++row)
        rows += R"(<Button height="300"/>)";
    Show(R"(<ScrollView name="List" gap="20" width="1080" height="1150" fadesTo="0.4">)" + rows + "</ScrollView>");
    ScrollView& list = Find<ScrollView>("List");
    Down(center);
    Move(center + Vec2(0, 20));
    Move(center + Vec2(0, 350));
    engine.RunFor(0.5);
    Up(center + Vec2(0, 350));
    for (int frame = 0; frame < 300 && list.Position() != 620; ++frame)
        engine.RunFrame();
    ASSERT_EQ(list.Position(), 620);
    EXPECT_EQ(list.ClipOfChildren()->faintest.bottom, 0);
    const Rect view = RectOf(list).LastRect();

    engine.RunFrame();
    const Widget::ChildClip easing = *list.ClipOfChildren();
    EXPECT_GT(easing.faintest.bottom, 0);
    EXPECT_LT(easing.faintest.bottom, 0.4f);
    EXPECT_GT(easing.rect.min.y - view.min.y, 0);
    EXPECT_LT(easing.rect.min.y - view.min.y, 190);

    engine.RunFor(0.5);
    const Widget::ChildClip still = *list.ClipOfChildren();
    EXPECT_FLOAT_EQ(still.faintest.bottom, 0.4f);
    EXPECT_FLOAT_EQ(still.rect.min.y - view.min.y, 190);
    EXPECT_FLOAT_EQ(still.softness.bottom, 32);
}

TEST_F(WidgetInput, ALongTextAtRestStopsOnWholeLines) {
    // Twenty lines of 50 units in a view of 420, scrolled to its end: the view's start would cut the twelfth line of
    // the text through, 20 units of it showing. That line is left out and the one below it fades; at the start, the
    // end is the one that stops on a whole line.
    std::string text;
    for (int line = 0; line < 20; ++line)
        text += fmt::format("{}Line {}", line == 0 ? "" : "\n", line);
    Show(R"(<ScrollView name="Log" width="800" height="420" fadesTo="0.3">
              <Label name="Text" fontSize="40" lineHeight="1.25"/>
            </ScrollView>)");
    Find<Label>("Text").SetText(text);
    ScrollView& log = Find<ScrollView>("Log");
    log.ScrollToEnd();
    engine.RunFor(0.1);
    const Rect view = RectOf(log).LastRect();
    ASSERT_FLOAT_EQ(log.Range(), 1000 - 420);
    std::optional<Widget::ChildClip> clip = log.ClipOfChildren();
    ASSERT_TRUE(clip);
    EXPECT_NEAR(view.max.y - clip->rect.max.y, 20, 0.5f);
    EXPECT_NEAR(clip->rect.min.y, view.min.y, 0.5f);
    EXPECT_FLOAT_EQ(clip->faintest.top, 0.3f);
    EXPECT_FLOAT_EQ(clip->faintest.bottom, 0);
    log.ScrollToStart();
    engine.RunFor(0.1);
    clip = log.ClipOfChildren();
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->rect.max.y, view.max.y, 0.5f);
    EXPECT_NEAR(clip->rect.min.y - view.min.y, 20, 0.5f);
    EXPECT_FLOAT_EQ(clip->faintest.bottom, 0.3f);
}

TEST_F(WidgetInput, TogglesAndSlidersReportTheirValues) {
    Show(R"(<Column width="440"><Toggle name="T" checkmark="@Mark"><Icon name="Mark"/></Toggle>
            <Slider name="S" handleSize="40" minValue="1" maxValue="5" wholeNumbers="true"/></Column>)");
    Record(Find<Toggle>("T").valueChanged, "toggle");
    Record(Find<Slider>("S").valueChanged, "slider");
    EXPECT_FALSE(Find("Mark").Object().IsActiveSelf());
    Tap(Middle("T"));
    EXPECT_TRUE(Find("Mark").Object().IsActiveSelf());
    Find<Toggle>("T").SetIsOnWithoutNotify(false);
    Down(Middle("S"));
    Move(Middle("S") + Vec2(45, 0));
    Move({540, 0});
    EXPECT_EQ(Heard(), "toggle(true) slider(3) slider(4) slider(5) ");
}

TEST_F(WidgetInput, AJoystickFollowsOneFingerUntilItIsLetGo) {
    Show(R"(<Joystick name="J" radius="100"/>)");
    Joystick& stick = Find<Joystick>("J");
    Down({100, 100});
    Move({125, 100});
    EXPECT_EQ(stick.Direction(), Vec2(0.5f, 0));
    Down({300, 300}, 1);
    Up({400, 300}, 1);
    Move({100, 900});
    EXPECT_EQ(stick.Direction(), Vec2(0, 1));
    stick.SetActive(false);
    stick.SetActive(true);
    Move({0, 0});
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(stick.Direction(), Vec2(0));
}

TEST_F(WidgetInput, AFieldEditsWholeSymbolsAndKeepsKeysFromTheGame) {
    Show(R"(<TextField name="F" width="600" characterLimit="6"/>)");
    TextField& field = Find<TextField>("F");
    Record(field.submitted, "submit");
    Record(field.editingEnded, "end");
    Send(TextEvent{"lost"});
    Tap(center);
    Send(TextEvent{"ka", true});
    EXPECT_EQ(field.Text(), "");
    Send(TextEvent{"é👍🏽\nz"});
    Send(KeyEvent{Key::Left});
    Send(KeyEvent{Key::Left});
    EXPECT_FALSE(engine.GetPlatform().GetInput().IsHeld(Key::Left));
    Send(KeyEvent{Key::Backspace});
    Send(TextEvent{"<b👍🏽>"});
    Send(KeyEvent{Key::Enter});
    EXPECT_EQ(Heard(), "submit(é<b z) end(é<b z) ");

    Tap(center);
    Send(KeyEvent{.key = Key::A, .control = true});
    Send(TextEvent{"new"});
    Tap({5, 5});
    EXPECT_EQ(Heard(), "end(new) ");

    field.Focus();
    field.Object().Destroy();
    EXPECT_FALSE(engine.GetPlatform().GetInput().IsTextInputActive());
}

TEST_F(WidgetInput, ALinkIsFoundUnderThePointer) {
    Show(R"(<Label name="L" align="center" width="900" scale="1.5"/>)");
    Label& label = Find<Label>("L");
    label.SetText("plain text <link=\"BuffId7\">Stunned</link> plain text");
    EXPECT_EQ(label.LinkAt(center), "BuffId7");
    EXPECT_EQ(label.LinkAt(center + Vec2(110, 0)), std::nullopt);
    EXPECT_EQ(label.LinkAt(center + Vec2(0, 40)), std::nullopt);
    label.SetPlainText(label.Text());
    EXPECT_EQ(label.LinkAt(center), std::nullopt);
    EXPECT_EQ(label.ShownText(), label.Text());
}

} // namespace
} // namespace tolvaris
