#include "game/art/MeshOnScreen.h"

#include "engine/Engine.h"
#include "engine/platform/Rects.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

#include <functional>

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

/// A camera and a head before it, from the scene given, and what the head's kept corners frame on the screen.
class KeptHead : public testing::Test {
protected:
    void Load(const char* scene) {
        engine.GetResources().Add("scenes/Test.xml", scene);
        engine.Scenes().Load("Test");
        projection = object("Camera")->RequireComponent<Camera>().Projection();
    }
    SceneObject* object(std::string_view name) { return engine.Scenes().FindObject(name, Inactive::Include); }
    const SceneObject& Head() { return *object("Head"); }

    Engine engine{{.platform = {.graphics = GraphicsMode::None, .width = 540, .height = 960},
                   .virtualClock = DateTime::UnixEpoch()}};
    ScreenProjection projection;
    RigidMeshes kept;
};

/// What a head bears is measured after each change to it: a part switched off and on again, a part whose renderer is
/// taken off while its object stays, a part destroyed. Each time the kept corners frame what a search of the drawn
/// meshes frames, and each change moves the frame, so a look that lingered would show.
TEST_F(KeptHead, KeptCornersFollowEachChangeToWhatTheRootBears) {
    Load(R"(<Scene>
        <Camera name="Camera" fieldOfView="46"/>
        <Object name="Head" position="0 0 10">
          <Box name="Face" size="0.5 0.5 0.5"/>
          <Box name="Hat" size="1 0.3 1" position="0 0.5 0"/>
          <Object name="Plume" position="0.6 0.9 0"><Box size="0.1 0.6 0.1"/></Object>
        </Object>
      </Scene>)");
    const SceneObject& head = Head();
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"none", [] {}},
        {"hat off", [&] { object("Hat")->SetActive(false); }},
        {"hat on", [&] { object("Hat")->SetActive(true); }},
        {"plume's renderer taken off", [&] { object("Plume")->GetComponentInChildren<Shape>()->Remove(); }},
        {"hat destroyed", [&] { object("Hat")->Destroy(); }},
    };
    std::optional<Rect> last;
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        const std::optional<Rect> searched = StandingMeshesOnScreen(head, projection),
                                  found = kept.OnScreen(head, projection);
        ASSERT_TRUE(searched && found);
        EXPECT_TRUE(Grown(*searched, 1e-3f).Contains(found->min) && Grown(*searched, 1e-3f).Contains(found->max));
        EXPECT_TRUE(Grown(*found, 0.5f).Contains(searched->min) && Grown(*found, 0.5f).Contains(searched->max));
        if (last)
            EXPECT_FALSE(Grown(*last, 1).Contains(searched->min) && Grown(*last, 1).Contains(searched->max) &&
                         Grown(*searched, 1).Contains(last->min) && Grown(*searched, 1).Contains(last->max));
        last = searched;
    }
}

/// A renderer taken off a part that is switched off is never drawn again, so switching the part on later changes
/// nothing that the head bears: the kept corners stay as they were, though a part moved since would be found elsewhere
/// if they were looked for again.
TEST_F(KeptHead, APartWhoseRendererWasTakenOffStaysLeftOutWhenItIsSwitchedOn) {
    Load(R"(<Scene>
        <Camera name="Camera" fieldOfView="46"/>
        <Object name="Head" position="0 0 10">
          <Box name="Face" size="0.5 0.5 0.5"/>
          <Object name="Plume" position="0.6 0.9 0" active="false"><Box size="0.1 0.6 0.1"/></Object>
        </Object>
      </Scene>)");
    const SceneObject& head = Head();
    const std::optional<Rect> first = kept.OnScreen(head, projection);
    ASSERT_TRUE(first);
    object("Face")->SetLocalPosition({1, 0, 0});
    object("Plume")->GetComponentInChildren<Shape>(Inactive::Include)->Remove();
    EXPECT_EQ(kept.OnScreen(head, projection), first);
    object("Plume")->SetActive(true);
    EXPECT_EQ(kept.OnScreen(head, projection), first);
}

} // namespace
} // namespace tolvaris
