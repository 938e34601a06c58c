/*
 * Plays the game as a person would, finding widgets among those that the UiSystem calls visible,
 * injecting pointer, text and key events, and running frames so that the engine takes them in.
 * Waits for a condition go through Await, which ends in Fail, with a screenshot and a list of the
 * widgets, when time runs out. A tap on a widget first waits in AwaitReachable until a spot on it
 * is still and uncovered, and then sends that pixel through Touch. Touch keeps the finger's last
 * place, which Lift and Drag read, so a press has to come before them.
 */
#include "tests/journeys/Player.h"

#include "core/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace tolvaris {
namespace {

// The last name must be the object's own; the earlier ones need only turn up in order among its
// ancestors, with gaps allowed. "QuestBar/Title" thus matches a Title under
// QuestBar/QuestEntry/Card.
bool IsOnPath(const SceneObject& object, std::string_view path) {
    std::vector<std::string_view> names = Split(path, '/');
    if (object.Name() != names.back())
        return false;
    for (const SceneObject* step = &object; step && !names.empty(); step = step->Parent())
        if (step->Name() == names.back())
            names.pop_back();
    return names.empty();
}

/// The object's label, unless it is switched off and so draws nothing.
const Label* ShownLabel(const SceneObject& object) {
    const Label* const label = object.GetComponent<Label>();
    return label && label->IsEnabled() ? label : nullptr;
}

auto OnPath(std::string_view path) {
    // The test holds only a view of the path, so the caller's text must outlive it.
    return [path](const SceneObject& object) { return IsOnPath(object, path); };
}

/// A label takes no taps itself, so a touch on it counts when it lands on what holds it.
bool Reaches(const SceneObject* hit, const SceneObject& target) {
    // For a target that takes taps itself, a hit on its parent means that the touch missed it.
    return hit && (hit->IsWithin(target) || (!RectOf(target).TakesTaps() && target.IsWithin(*hit)));
}

} // namespace

void Player::Wait(double seconds) {
    // Only Frame moves the time on, and a wait of 0 seconds runs no frame at all.
    for (const double end = GetEngine().Clock().UnscaledTime() + seconds; GetEngine().Clock().UnscaledTime() < end;)
        Frame();
}

void Player::Await(std::string_view what, const std::function<bool()>& condition, double seconds) {
    // The condition is asked before the clock, so one that already holds costs no frame, and one
    // that comes true in the last frame still passes.
    for (const double end = GetEngine().Clock().UnscaledTime() + seconds; !condition(); Frame())
        if (GetEngine().Clock().UnscaledTime() > end)
            Fail(fmt::format("Waited {} s in vain for {}", seconds, what));
}

std::vector<VisibleWidget> Player::Widgets() {
    return GetEngine().Scenes().System<UiSystem>().VisibleWidgets();
}

std::vector<Ref<SceneObject>> Player::AllVisible(std::string_view path) {
    std::vector<Ref<SceneObject>> found;
    for (const VisibleWidget& widget : Widgets())
        if (IsOnPath(widget.rect.Object(), path))
            found.push_back(&widget.rect.Object());
    return found;
}

SceneObject* Player::Visible(std::string_view path) {
    const auto found = AllVisible(path);
    return found.empty() ? nullptr : found.front().Get();
}

SceneObject& Player::WaitFor(std::string_view path, double seconds) {
    Await(path, [&] { return Visible(path) != nullptr; }, seconds);
    // No frame has run since the condition held, so the widget is still there.
    return *Visible(path);
}

void Player::WaitUntilGone(std::string_view path, double seconds) {
    Await(fmt::format("{} to go", path), [&] { return !Visible(path); }, seconds);
}

bool Player::Sees(std::string_view text) {
    return std::ranges::any_of(Widgets(), [text](const VisibleWidget& widget) {
        const Label* const label = ShownLabel(widget.rect.Object());
        return label && label->ShownText().find(text) != std::string::npos;
    });
}

void Player::WaitForText(std::string_view text, double seconds) {
    Await(fmt::format("the text \"{}\"", text), [&] { return Sees(text); }, seconds);
}

std::string Player::TextOf(std::string_view path) {
    const SceneObject& root = WaitFor(path);
    std::string texts;
    // Going through the visible widgets, not the root's children, leaves hidden labels out.
    // Without a label the result is empty.
    for (const VisibleWidget& widget : Widgets())
        if (const Label* const label = ShownLabel(widget.rect.Object()); label && label->Object().IsWithin(root))
            texts += (texts.empty() ? "" : " | ") + label->ShownText();
    return texts;
}

std::optional<Vec2> Player::ReachablePoint(const WidgetTest& isTarget) {
    // The middle first; a dim or a joystick's area is often covered just there.
    const Vec2 spots[] = {{0.5f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.85f}, {0.03f, 0.5f}, {0.97f, 0.5f}, {0.5f, 0.02f}};
    UiSystem& ui = GetEngine().Scenes().System<UiSystem>();
    for (const VisibleWidget& widget : Widgets()) {
        if (!isTarget(widget.rect.Object()))
            continue;
        for (const Vec2& spot : spots) {
            // On a widget from (100, 200) that is 300 by 120, the first spot is (250, 260) and the
            // second (250, 224).
            const Vec2 pixel = widget.screenRect.min + widget.screenRect.Size() * spot;
            if (Reaches(ui.HitTest(pixel), widget.rect.Object()))
                return pixel;
        }
    }
    return std::nullopt;
}

void Player::ScrollTo(const WidgetTest& isTarget) {
    for (const Ref<ScrollView>& list : GetEngine().Scenes().FindAll<ScrollView>())
        for (const Ref<RectTransform>& item : list->Object().GetComponentsInChildren<RectTransform>())
            if (&item->Object() != &list->Object() && isTarget(item->Object()))
                return list->ScrollIntoView(*item);
}

Vec2 Player::AwaitReachable(std::string_view what, const WidgetTest& isTarget) {
    // Still enough for a tap to land, and loose enough for a button that pulses.
    constexpr float stillPixels = 1.5f;
    std::optional<Vec2> point;
    int stillFrames = 0;
    int unreachableFrames = 0;
    Await(fmt::format("{} to take a tap", what), [&] {
        const auto before = std::exchange(point, ReachablePoint(isTarget));
        // Two small steps in a row are needed: x at 100, 101 and 102 passes at the third look,
        // while a jump to 110 or a covered frame starts the count again.
        stillFrames = point && before && glm::distance(*point, *before) < stillPixels ? stillFrames + 1 : 0;
        // Scrolls at the 15th, 30th and so on of the frames without a point, which leaves time for
        // a scroll to take effect before the next.
        if (!point && ++unreachableFrames % 15 == 0)
            ScrollTo(isTarget);
        return stillFrames >= 2;
    });
    return *point;
}

bool Player::CanTap(std::string_view path) {
    return ReachablePoint(OnPath(path)).has_value();
}

void Player::Tap(std::string_view path) {
    Press(path);
    Lift();
}

void Player::Tap(SceneObject& widget) {
    Press(widget);
    Lift();
}

void Player::TapText(std::string_view text) {
    TapAt(AwaitReachable(fmt::format("the text \"{}\"", text), [text](SceneObject& object) {
        const Label* const label = ShownLabel(object);
        return label && label->ShownText() == text;
    }));
}

void Player::Press(std::string_view path) {
    PressAt(AwaitReachable(path, OnPath(path)));
}

void Player::Press(SceneObject& widget) {
    const Ref<SceneObject> target = &widget;
    // Compares the object itself, so another widget on the same path is not pressed in its place.
    PressAt(AwaitReachable(widget.Path(), [&](SceneObject& object) { return &object == target; }));
}

void Player::Drag(std::string_view path, Vec2 pixels, double seconds) {
    Press(path);
    const Vec2 from = finger;
    const Scheduler& clock = GetEngine().Clock();
    // The last step sets exactly the sum that the loop compares with, so the float comparison ends
    // it. With 200 pixels in 0.3 s, the finger is 100 along after 0.15 s.
    for (const double start = clock.UnscaledTime(); finger != from + pixels;) {
        const auto share = static_cast<float>((clock.UnscaledTime() - start) / seconds);
        MoveFinger(share < 1 ? from + pixels * share : from + pixels);
    }
    Lift();
}

Vec2 Player::ScreenPoint(Vec2 fraction) {
    return GetEngine().GetPlatform().ScreenSize() * fraction;
}

void Player::TapAt(Vec2 pixel) {
    PressAt(pixel);
    Lift();
}

void Player::PressAt(Vec2 pixel) {
    Touch(PointerAction::Down, pixel);
}

void Player::MoveFinger(Vec2 pixel) {
    Touch(PointerAction::Move, pixel);
}

void Player::Lift() {
    Touch(PointerAction::Up, finger);
}

void Player::Touch(PointerAction action, Vec2 pixel) {
    finger = pixel;
    GetEngine().GetPlatform().GetInput().Inject(PointerEvent{action, 0, pixel});
    // A frame for each event lets the engine see Down and Up apart.
    Frame();
}

void Player::Type(std::string text) {
    GetEngine().GetPlatform().GetInput().Inject(TextEvent{std::move(text)});
    Frame();
}

void Player::PressKey(Key key) {
    for (const bool down : {true, false}) {
        GetEngine().GetPlatform().GetInput().Inject(KeyEvent{key, down});
        Frame();
    }
}

const char* Player::ShotsFolder() {
    return std::getenv("TOLVARIS_SHOTS");
}

void Player::Shot(std::string_view name, double settleSeconds) {
    Wait(settleSeconds);
    // Runs even when no folder is set, so the checks hold in runs that save no pictures.
    LookAtShot(name);
    if (const char* const folder = ShotsFolder())
        GetEngine().SaveScreenshot(fmt::format("{}/{}.png", folder, name));
}

void Player::Fail(std::string_view problem) {
    // Settling for 0 seconds runs no frame, so the picture shows the moment of failure. LookAtShot
    // runs here too, and an override that calls Fail for this name would come back here endlessly.
    Shot("failure", 0);
    throw PlayerGaveUp(
        fmt::format("{}. On the screen:\n{}", problem, GetEngine().Scenes().System<UiSystem>().DumpVisibleWidgets()));
}

} // namespace tolvaris
