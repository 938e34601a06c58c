#include "game/art/MeshOnScreen.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

/// A camera looking along +z at a post standing 10 m ahead, a mat lying on the ground beside it and a post behind.
TEST(MeshOnScreen, FramesWhatStandsInFrontButNotWhatLiesFlatOrBehind) {
    Engine engine{{.platform = {.graphics = GraphicsMode::None, .width = 540, .height = 960},
                   .virtualClock = DateTime::UnixEpoch()}};
    engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
        <Camera name="Camera" fieldOfView="46"/>
        <Box name="Post" size="0.5 2 0.5" position="0 0 10"/>
        <Box name="Mat" size="2 0.02 2" position="1 -1 10"/>
        <Box name="Behind" size="0.5 2 0.5" position="0 0 -10"/>
      </Scene>)");
    engine.Scenes().Load("Test");
    const auto shape = [&](std::string_view name) -> const Shape& {
        return engine.Scenes().FindObject(name)->RequireComponent<Shape>();
    };
    const Camera& camera = engine.Scenes().FindObject("Camera")->RequireComponent<Camera>();

    const std::optional<Rect> post = StandingMeshOnScreen(shape("Post"), camera);
    ASSERT_TRUE(post);
    // The post's corners nearest the camera reach furthest on the screen.
    const Vec2 top(camera.WorldToScreenPoint({0.25f, 1, 9.75f})),
        bottom(camera.WorldToScreenPoint({-0.25f, -1, 9.75f}));
    EXPECT_NEAR(post->max.x, top.x, 0.01f);
    EXPECT_NEAR(post->max.y, top.y, 0.01f);
    EXPECT_NEAR(post->min.x, bottom.x, 0.01f);
    EXPECT_NEAR(post->min.y, bottom.y, 0.01f);
    EXPECT_FALSE(StandingMeshOnScreen(shape("Mat"), camera));
    EXPECT_FALSE(StandingMeshOnScreen(shape("Behind"), camera));
}

} // namespace
} // namespace tolvaris
