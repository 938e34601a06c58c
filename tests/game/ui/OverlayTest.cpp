/*
 * Runs the popup stack, the loading cover, a badge and the hold button in an engine with a virtual
 * clock, so that fades and delays pass through RunFor without real waiting. The popup tests push
 * confirmation popups, raise the events that a tap would cause and let the closing run. They are
 * mainly about calls that arrive while a popup is on its way out: an answer is there at once, but
 * the popup leaves the stack and is disposed later, so it matters on which side of a RunFor a
 * check stands.
 */
#include "core/Waits.h"
#include "engine/Engine.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/ui/UiComponents.h"
#include "game/ui/loading/LoadingScreenView.h"
#include "game/ui/popups/ConfirmationPopupView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

class Overlay : public testing::Test {
protected:
    // Registration comes before the load, which needs the component names. The stack gets two
    // backgrounds from one template, both inactive at first.
    Overlay() {
        RegisterUiComponents(scenes.Registry());
        engine.GetResources().Add("scenes/Test.xml", R"(<Scene><Canvas>
            <Template name="Dim"><Button anchor="fill" color="#000" active="false">
              <PopupBackgroundView background="@." button="@."/></Button></Template>
            <Button name="Held" size="200"><HoldButton button="@." holdDelay="0.3"/></Button>
            <Panel anchor="fill"><PopupStack backgroundView="@A" backgroundView2="@B"/>
              <Use name="A" template="@Dim"/><Use name="B" template="@Dim"/></Panel>
            <Use template="overlay/LoadingScreen"/></Canvas></Scene>)");
        scenes.Load("Test");
        stack = scenes.Find<PopupStack>();
    }

    // Does not wait for the push to finish, so the popup may still be opening when this returns.
    // Tests that need it open run the engine for half a second first.
    Ref<ConfirmationPopupPresenter> Ask() {
        const auto view = scenes.Instantiate(
            scenes.GetAssets().LoadTemplate<ConfirmationPopupView>("popups/ConfirmationPopup"), &stack->Object());
        const auto presenter = MakeRef<ConfirmationPopupPresenter>(*stack, view);
        Ignore(stack->Push(presenter));
        return presenter;
    }

    // Raises the event directly instead of tapping a button. The cast throws if the view is of
    // another kind.
    static void Confirm(const ConfirmationPopupPresenter& popup) {
        dynamic_cast<IConfirmationPopupView&>(popup.View()).confirm.Raise();
    }

    // Both parameters are taken by value, so the coroutine keeps the action alive after the
    // caller's temporary is gone.
    static Task<> Then(Task<bool> answer, std::function<void()> action) {
        (void)co_await answer;
        action();
    }

    // Relies on FindObject passing over inactive objects. Either of the two backgrounds may be the
    // one in use.
    bool IsDimmed() { return scenes.FindObject("A") || scenes.FindObject("B"); }

    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    // Bound to the engine above, which therefore has to be declared first.
    SceneManager& scenes = engine.Scenes();
    Ref<PopupStack> stack;
};

TEST_F(Overlay, ABadgeShownAgainWhileItShrinksStays) {
    const auto badge = scenes.Instantiate(scenes.GetAssets().LoadTemplate<PipBadgeView>("PipBadge"), &stack->Object());
    for (const bool status : {true, false, true}) {
        badge->SetStatus(status);
        // After 0.3 seconds the shrinking is unfinished, so the last call arrives in the middle of
        // it and has to call it off.
        engine.RunFor(0.3);
    }
    engine.RunFor(1);
    EXPECT_TRUE(badge->Status());
    EXPECT_FLOAT_EQ(badge->Object().FindDescendant("Dot")->LocalScale().x, 1);

    badge->SetStatus(false);
    engine.RunFor(0.6);
    EXPECT_FALSE(badge->Status());
}

TEST_F(Overlay, AnAnswerClosesOnlyItsOwnPopup) {
    const auto below = Ask();
    const auto above = Ask();
    engine.RunFor(0.5);
    stack->outsideClicked.Raise();
    stack->outsideClicked.Raise();
    Confirm(*above);
    engine.RunFor(0.5);
    // The first tap has answered with false. The second tap and the confirmation come too late to
    // change that, and they do not reach the popup below.
    EXPECT_FALSE(above->WaitForResult().Result());
    EXPECT_TRUE(above->View().Root().IsDestroyed());
    EXPECT_TRUE(below->HasFocus());
    EXPECT_FALSE(below->WaitForResult().IsCompleted());

    Ref<ConfirmationPopupPresenter> next;
    // The new popup is pushed as soon as the answer is given, while the old one has yet to close.
    // Closing whatever is on top would then take the new one.
    Ignore(Then(below->WaitForResult(), [&] { next = Ask(); }));
    Confirm(*below);
    engine.RunFor(0.5);
    EXPECT_TRUE(below->IsDisposed());
    EXPECT_TRUE(stack->Contains(next)) << "the popup that the answer led to stays";
}

TEST_F(Overlay, ACallerThatPopsOnTheAnswerClosesItsOwnPopupToo) {
    const auto caller = Ask();
    const auto question = Ask();
    // One confirmation and one Pop have to close two popups, so the Pop must not be spent on the
    // question, which closes by its own answer.
    Ignore(Then(question->WaitForResult(), [&] { Ignore(stack->Pop()); }));
    Confirm(*question);
    engine.RunFor(1);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_FALSE(IsDimmed());
}

TEST_F(Overlay, AnAnswerToAPopupThatIsAlreadyClosingPopsNothing) {
    const auto below = Ask();
    const auto above = Ask();
    Ignore(stack->Pop());
    // The popup above is still closing; if it took this tap for a fresh answer, the one below
    // would be popped.
    stack->outsideClicked.Raise();
    engine.RunFor(1);
    EXPECT_TRUE(above->IsDisposed());
    EXPECT_TRUE(stack->Contains(below));
}

TEST_F(Overlay, ClearEndsWaitsAndSparesAPopupPushedMeanwhile) {
    const auto first = Ask();
    const auto second = Ask();
    engine.RunFor(0.5);
    Ignore(stack->Clear());
    // Both are counted until their closing is done, so the next popup is pushed onto a stack that
    // is still being cleared.
    EXPECT_EQ(stack->Count(), 2);
    const auto late = Ask();
    engine.RunFor(1);
    // Clear ends an open wait with false, as a tap outside does.
    EXPECT_FALSE(first->WaitForResult().Result());
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(stack->Count(), 1);
    EXPECT_TRUE(IsDimmed());

    Confirm(*late);
    engine.RunFor(1);
    EXPECT_FALSE(IsDimmed());
}

TEST_F(Overlay, APopupThatOnlyClosesAnswersOnceATapOutsideReachesIt) {
    struct Closable final : ClosablePopupPresenter {
        Closable(IPopupStack& popupStack, Ref<IPopupView> view) : ClosablePopupPresenter(popupStack, std::move(view)) {}
        Task<> WaitUntilClosed() const { return answer.GetTask(); }
    };
    const auto view = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<ConfirmationPopupView>("popups/ConfirmationPopup"), &stack->Object());
    const auto closable = MakeRef<Closable>(*stack, view);
    Ignore(stack->Push(closable));
    const auto above = Ask();
    engine.RunFor(0.5);

    stack->outsideClicked.Raise();
    engine.RunFor(1);
    EXPECT_TRUE(above->IsDisposed());
    EXPECT_FALSE(closable->WaitUntilClosed().IsCompleted()) << "the tap was the popup's above";

    stack->outsideClicked.Raise();
    stack->outsideClicked.Raise();
    // Checked before the engine runs again: the answer comes with the tap, not after the closing.
    // The extra tap changes nothing.
    EXPECT_TRUE(closable->WaitUntilClosed().IsCompleted());
    engine.RunFor(1);
    EXPECT_TRUE(closable->IsDisposed());
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(Overlay, APopupWhoseClosingFailsIsDisposedAllTheSame) {
    struct FailsToClose final : PopupPresenterBase {
        explicit FailsToClose(Ref<IPopupView> view) : PopupPresenterBase(std::move(view)) {}
        Task<> Hide() override {
            // Waiting a frame makes the failure come after Pop has returned its task, not within
            // the call.
            co_await NextFrame();
            throw InvalidOperationError("The closing went wrong.");
        }
    };
    const auto view = scenes.Instantiate(
        scenes.GetAssets().LoadTemplate<ConfirmationPopupView>("popups/ConfirmationPopup"), &stack->Object());
    const auto popup = MakeRef<FailsToClose>(view);
    Ignore(stack->Push(popup));
    engine.RunFor(0.5);
    const Task<> pop = stack->Pop();
    engine.RunFor(0.5);
    // The failure reaches whoever holds the task, and popup and view are cleaned up nonetheless.
    EXPECT_TRUE(pop.IsFaulted());
    EXPECT_TRUE(popup->IsDisposed());
    EXPECT_TRUE(view->IsDestroyed());
}

TEST_F(Overlay, TheLatestCallDecidesWhetherTheCoverIsUp) {
    const auto cover = MakeRef<LoadingScreenPresenter>(scenes.Find<LoadingScreenView>());
    // During the hold before the fade, and during the fade.
    for (const double pause : {0.1, 0.5}) {
        Ignore(cover->Show());
        engine.RunFor(1);
        Ignore(cover->Hide());
        engine.RunFor(pause);
        Ignore(cover->Show());
        // A Hide on its own is done within 2 seconds, as the end of this test shows, so one that
        // went on despite the second Show would have taken the cover away by now.
        engine.RunFor(2);
        ASSERT_TRUE(scenes.FindObject("Cover")) << pause;
        EXPECT_EQ(scenes.FindObject("Cover")->GetComponent<Image>()->Alpha(), 1);
    }
    Ignore(cover->Hide());
    engine.RunFor(2);
    EXPECT_TRUE(cover->IsFullyHidden());
    EXPECT_FALSE(scenes.FindObject("Cover"));
}

TEST_F(Overlay, HoldButtonTellsTapsFromHolds) {
    HoldButton& button = *scenes.Find<HoldButton>();
    std::string events;
    Subscriptions listening;
    listening += button.clicked.Subscribe([&] { events += "click "; });
    listening += button.holdStarted.Subscribe([&] { events += "start "; });
    listening += button.holdEnded.Subscribe([&] { events += "end "; });

    // The hold delay is 0.3. A press of 0.36 has started a hold but still counts as a click, told
    // before the hold's end; after a full second the release is no longer a click.
    const std::pair<double, const char*> presses[] = {{0.1, "click "}, {0.36, "start click end "}, {1, "start end "}};
    for (const auto& [seconds, expected] : presses) {
        events.clear();
        engine.GetPlatform().GetInput().Inject(PointerEvent{PointerAction::Down, 0, {270, 480}});
        engine.RunFor(seconds);
        engine.GetPlatform().GetInput().Inject(PointerEvent{PointerAction::Up, 0, {270, 480}});
        // Lets events that follow the release land in this round, before the next one clears them.
        engine.RunFor(0.2);
        EXPECT_EQ(events, expected) << seconds;
    }
}

} // namespace
} // namespace tolvaris
