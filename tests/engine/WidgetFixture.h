/*
 * Runs a whole engine for widget tests: a test shows a scene written as markup, finds its widgets
 * by name and sends them input, with a frame run after each event. Positions for input are in
 * pixels, while Place answers in canvas units.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

namespace tolvaris {

/// An engine with a screen of 540 x 960 pixels, on which a pixel is two units.
class WidgetFixture : public testing::Test {
protected:
    explicit WidgetFixture(GraphicsMode graphics = GraphicsMode::None, int width = 540, int height = 960)
        : engine({.platform = {.graphics = graphics, .width = width, .height = height},
                  .virtualClock = DateTime::UnixEpoch(),
                  .drawEveryFrame = false}) {}

    void LoadScene(const std::string& objects) {
        engine.Scenes().UnloadAll();
        // A new name each time keeps a later scene from sharing a resource name with an earlier
        // one.
        const std::string name = "Made" + std::to_string(sceneCount++);
        engine.GetResources().Add("scenes/" + name + ".xml", "<Scene>" + objects + "</Scene>");
        engine.Scenes().Load(name);
    }

    void Show(const std::string& widgets) { LoadScene("<Canvas>" + widgets + "</Canvas>"); }

    // Finds inactive objects too. The object must have a T, and the reference is good only until
    // the next scene is loaded.
    template <class T = RectTransform>
    T& Find(std::string_view name) {
        SceneObject* const object = engine.Scenes().FindObject(name, Inactive::Include);
        if (!object)
            throw ArgumentError("No object is named " + std::string(name));
        return *object->As<T>();
    }

    /// "left top width height" in units, from the top left corner of the screen.
    std::string Place(std::string_view name) {
        const Vec2 screen = engine.GetPlatform().ScreenSize();
        const Rect pixels = Find(name).ScreenRect();
        // Screen y grows upward, so the top is measured down from the screen's height. Adding zero
        // turns -0 into 0, which would otherwise print as "-0".
        const Vec4 units =
            glm::round(Vec4(pixels.min.x, screen.y - pixels.max.y, pixels.Size()) / Canvas::ScaleFor(screen)) + 0.0f;
        return fmt::format("{} {} {} {}", units.x, units.y, units.z, units.w);
    }

    Vec2 Middle(std::string_view name) { return Find(name).ScreenRect().Center(); }

    // The frame lets widgets handle the event before the test looks at them or sends another.
    void Send(InputEvent event) {
        engine.GetPlatform().GetInput().Inject(std::move(event));
        engine.RunFrame();
    }

    void Down(Vec2 pixel, int finger = 0) { Send(PointerEvent{PointerAction::Down, finger, pixel}); }
    void Move(Vec2 pixel, int finger = 0) { Send(PointerEvent{PointerAction::Move, finger, pixel}); }
    void Up(Vec2 pixel, int finger = 0) { Send(PointerEvent{PointerAction::Up, finger, pixel}); }

    void Tap(Vec2 pixel) {
        Down(pixel);
        Up(pixel);
    }

    Engine engine;
    // Must stay below engine, since members are initialised in the order of their declaration.
    UiSystem& ui = engine.Scenes().System<UiSystem>();
    int sceneCount = 0;
};

} // namespace tolvaris
