/*
 * Gives the authoring tests an engine with the art and authoring components and a 600 by 600 view,
 * without graphics unless a derived fixture asks for them. Scene text, given inline or read from a
 * fixture file, is added to the engine's resources under a new name and loaded from there. Tests
 * then reach into the scene by object name or component type.
 */
#pragma once

#include "authoring/AuthoringComponents.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/art/ArtComponents.h"

#include <gtest/gtest.h>

namespace tolvaris {

/// An engine that knows the authoring components. A logged error fails the test.
class AuthoringFixture : public testing::Test {
protected:
    explicit AuthoringFixture(GraphicsMode graphics = GraphicsMode::None)
        : engine({.platform = {.graphics = graphics, .width = 600, .height = 600},
                  .virtualClock = DateTime::UnixEpoch(),
                  .drawEveryFrame = false}) {
        // Scene text names components by their tags, so both sets are registered before a test can
        // load a scene.
        RegisterArtComponents(engine.Scenes().Registry());
        RegisterAuthoringComponents(engine.Scenes().Registry());
    }

    void Load(std::string_view objects) { LoadScene(fmt::format("<Scene>{}</Scene>", objects)); }
    void LoadFixture(const std::string& name) {
        LoadScene(Resources(TOLVARIS_SOURCE_DIR "/tests/authoring/fixtures").Read(name + ".xml"));
    }

    // Inactive objects are found as well, so a null result tells a destroyed object from a hidden
    // one.
    SceneObject* Find(std::string_view name) { return engine.Scenes().FindObject(name, Inactive::Include); }

    template <class T>
    T& First() {
        return *engine.Scenes().FindAll<T>(Inactive::Include).at(0);
    }

    DebugLines& Lines() { return engine.Rendering().GetDebugLines(); }

    /// A screenshot, which is also saved if TOLVARIS_SHOTS names a folder.
    Bitmap Shot(std::string_view name) {
        if (const char* const folder = std::getenv("TOLVARIS_SHOTS"))
            engine.SaveScreenshot(fmt::format("{}/{}.png", folder, name));
        return engine.Screenshot();
    }

    // Declared before the engine, so it is built first and destroyed last, and errors logged while
    // the engine starts or stops count too.
    const Subscription failOnErrors =
        Log::Listen([](const LogEntry& entry) { EXPECT_LT(entry.level, LogLevel::Error) << entry.message; });
    Engine engine;

private:
    void LoadScene(std::string text) {
        // The number of loaded scenes keeps names apart: with two scenes loaded, the next one is
        // Test2.
        const std::string name = fmt::format("Test{}", engine.Scenes().LoadedScenes().size());
        engine.GetResources().Add("scenes/" + name + ".xml", std::move(text));
        engine.Scenes().Load(name);
    }
};

class AuthoringPictureFixture : public AuthoringFixture {
protected:
    AuthoringPictureFixture() : AuthoringFixture(GraphicsMode::Offscreen) {}
};

// Compares the distance between the points, not each axis: being off by 0.008 on two axes is
// 0.0113 apart and fails at the default tolerance.
inline testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 0.01f) {
    if (glm::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it is {} {} {}", actual.x, actual.y, actual.z);
}

} // namespace tolvaris
