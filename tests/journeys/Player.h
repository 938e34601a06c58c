#pragma once

#include "core/Errors.h"
#include "engine/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris {

struct VisibleWidget;

/// What a player could not do. The game's own errors are of other types.
class PlayerGaveUp : public Error {
public:
    using Error::Error;
};

/// Does what a player can do: looks at the screen, touches it and lets time pass. What cannot be done within its
/// patience raises an error that holds the visible widgets.
///
/// A `path` is an object's name, after any of its ancestors' names and slashes: "Confirmation/Confirm".
class Player {
public:
    /// Game seconds that a step waits for its target.
    static constexpr double patience = 20;

    virtual ~Player() = default;

    virtual Engine& GetEngine() = 0;
    virtual void Frame() = 0;

    void Wait(double seconds);
    /// `what` names the condition in the error.
    void Await(std::string_view what, const std::function<bool()>& condition, double seconds = patience);

    /// The first visible widget on this path, or null.
    SceneObject* Visible(std::string_view path);
    std::vector<Ref<SceneObject>> AllVisible(std::string_view path);
    SceneObject& WaitFor(std::string_view path, double seconds = patience);
    void WaitUntilGone(std::string_view path, double seconds = patience);

    /// Whether a visible label contains this text, tags left out. A label behind a popup counts.
    bool Sees(std::string_view text);
    void WaitForText(std::string_view text, double seconds = patience);
    /// The texts of the visible labels at and below a widget, joined by " | ".
    std::string TextOf(std::string_view path);

    /// The first active component of this type.
    template <class T>
    Ref<T> WaitFor(double seconds = patience) {
        Await(typeid(T).name(), [this] { return GetEngine().Scenes().Find<T>() != nullptr; }, seconds);
        return GetEngine().Scenes().Find<T>();
    }

    /// Whether a touch would reach the widget, or something inside it, now.
    bool CanTap(std::string_view path);
    /// These wait until the widget stands still and nothing covers it, scrolling it into view if need be.
    void Tap(std::string_view path);
    void Tap(SceneObject& widget);
    /// Taps the topmost label with exactly this text that a touch can reach.
    void TapText(std::string_view text);
    /// Puts a finger down and leaves it there, until Lift.
    void Press(std::string_view path);
    void Press(SceneObject& widget);
    /// Presses, moves the finger by `pixels` and lifts it.
    void Drag(std::string_view path, Vec2 pixels, double seconds = 0.3);

    /// Screen pixels, from the bottom left.
    void TapAt(Vec2 pixel);
    /// The pixel at these fractions of the screen's width and height, so that a step holds at any window size.
    Vec2 ScreenPoint(Vec2 fraction);
    void PressAt(Vec2 pixel);
    void MoveFinger(Vec2 pixel);
    void Lift();
    Vec2 Finger() const { return finger; }

    void Type(std::string text);
    void PressKey(Key key);

    /// Lets animations settle, looks at what every picture must show rightly, then saves "<name>.png" in the folder
    /// that TOLVARIS_SHOTS names, if it is set.
    void Shot(std::string_view name, double settleSeconds = 0.5);
    /// What every picture must show rightly, whichever screen it shows; `name` is the picture's.
    virtual void LookAtShot(std::string_view /*name*/) {}
    static const char* ShotsFolder();

    [[noreturn]] void Fail(std::string_view problem);

private:
    using WidgetTest = std::function<bool(SceneObject&)>;

    std::vector<VisibleWidget> Widgets();
    std::optional<Vec2> ReachablePoint(const WidgetTest& isTarget);
    Vec2 AwaitReachable(std::string_view what, const WidgetTest& isTarget);
    void ScrollTo(const WidgetTest& isTarget);
    void Touch(PointerAction action, Vec2 pixel);

    Vec2 finger{0};
};

} // namespace tolvaris
