#include "game/world/camera/HeroSightline.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/CameraRig.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tolvaris {
namespace {

/// A yard before a still hero, whom the camera looks at from above and behind, 10 m off. Each occluder is a model of
/// its own, which the culling follows as it moves: a post across the lines to the hero and a stone beside them, a cart
/// that rolls across them, a crane whose arm swings over them, a lantern that hangs beside the lower middle of the
/// screen and a sign beside the lines. Those that come into the way lie, before, farther from every line than a
/// probe's room for moving joints reaches: only a probe asked again finds them.
constexpr const char* yard = R"(<Scene>
    <Object name="Rig">
      <CameraRig offsetRoot="@LookAt" targetCamera="@Camera" followTransform="@Hero"/>
      <HeroSightline cameraRig="@."/>
      <Object name="LookAt"/>
    </Object>
    <Camera name="Camera"/>
    <Object name="Hero"><Box name="Body" size="0.6 1.8 0.4" position="0 0.9 0"/></Object>
    <Object name="Post" position="0 0 -4"><Model/><Box name="PostPole" size="0.3 4 0.3" position="0 2 0"/></Object>
    <Object name="Stone" position="6 0 -4"><Model/><Box name="StoneBlock" size="1 1 1" position="0 0.5 0"/></Object>
    <Object name="Cart" position="-8 0 -1.5"><Model/><Box name="CartBox" size="1.5 1.5 1.5" position="0 0.75 0"/></Object>
    <Object name="Crane" position="8 0 -1.5"><Model/><Box name="CraneArm" size="3 0.3 0.3" position="0 1 0"/></Object>
    <Object name="Lantern" position="-3 1.4 -7.2"><Model/><Box name="LanternBox" size="0.6" position="0 0.3 0"/></Object>
    <Object name="Sign" position="4 2.5 -5"><Model/><Box name="SignBoard" size="0.8" position="0 0.4 0"/></Object>
  </Scene>)";

/// What the sightline leaves of each shape, by name: its opacity, 0 where it is not drawn.
using Look = std::map<std::string, float>;

/// Runs the yard for `frames` frames, `script` changing it before each, and tells how each frame left the shapes.
std::vector<Look> Watch(bool keepsProbes, int frames, const std::function<void(SceneManager&, int)>& script) {
    Engine engine{{.platform = {.graphics = GraphicsMode::None, .width = 540, .height = 960},
                   .virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    scenes.Registry().Add<CameraRig, HeroSightline>();
    engine.GetResources().Add("scenes/Yard.xml", yard);
    scenes.Load("Yard");
    // The camera is placed here, not by the rig.
    scenes.FindObject("Rig")->RequireComponent<CameraRig>().SetEnabled(false);
    scenes.FindObject("Camera")->RequireComponent<Camera>().SetFieldOfView(46);
    scenes.FindObject("Rig")->RequireComponent<HeroSightline>().SetKeepsProbes(keepsProbes);
    std::vector<Look> looks;
    for (int frame = 0; frame < frames; ++frame) {
        script(scenes, frame);
        engine.RunFrame();
        Look& look = looks.emplace_back();
        for (const Ref<Shape>& shape : scenes.FindAll<Shape>())
            look[shape->Object().Name()] = shape->GetColor().a;
    }
    return looks;
}

/// The sightline keeps what it found of each occluder from frame to frame. What it fades must be what one that looks
/// at every occluder in every frame fades, as occluders move into the lines and out of them and as the camera moves
/// and turns about a still hero: in each frame, to the bit.
TEST(HeroSightline, FadesWhatOneThatProbesEveryOccluderInEveryFrameFades) {
    const Vec3 eye{0, 5, -10}, aimedAt{0, 1.1f, 0};
    const auto script = [&](SceneManager& scenes, int frame) {
        SceneObject& camera = *scenes.FindObject("Camera");
        const auto aim = [&](Vec3 from, float turn) {
            camera.SetPosition(from);
            camera.SetRotation(glm::angleAxis(glm::radians(turn), Axis::up) * LookRotation(aimedAt - from));
        };
        if (frame == 0)
            aim(eye, 0);
        // Once the shapes around have been gathered, the cart rolls across the lines to the hero and out of them again.
        // The culling follows it, so that the sightline reads where it is from the culling, not from the cart.
        SceneObject& cart = *scenes.FindObject("Cart");
        if (frame > 65 && frame < 105) {
            const GroupCulling& culling = scenes.System<RenderSystem>().Culling();
            EXPECT_NE(culling.Whereabouts(culling.WatchOf(cart.RequireComponent<Model>())), nullptr) << frame;
        }
        if (frame >= 65 && frame < 105)
            cart.SetPosition({-6 + 0.3f * static_cast<float>(frame - 65), 0, -1.5f});
        // The crane swings its arm over the lines, where its model's origin stays: the arm is found there only once the
        // shapes around are gathered again, and it is then looked at until the next gathering.
        if (frame == 55)
            scenes.FindObject("CraneArm")->SetLocalPosition({-8, 1, 0});
        if (frame == 110)
            scenes.FindObject("CraneArm")->SetLocalPosition({0, 1, 0});
        // The camera turns where it stands, the lines to the hero staying as they were, and the lantern comes over the
        // lower middle of the screen.
        if (frame == 125)
            aim(eye, -40);
        if (frame == 140)
            aim(eye, 0);
        // Seen straight on, with no near lines, the camera steps aside and back: only the lines to the hero change, and
        // the sign comes into them.
        if (frame == 150)
            camera.RequireComponent<Camera>().SetOrthographic(true);
        if (frame == 155)
            aim(eye + Vec3(8, 0, 0), 0);
        if (frame == 170)
            aim(eye, 0);
        // Another model leaves the culling and comes back while the turned camera stands still: its entry is used
        // again between two lookings for what looms.
        if (frame == 127) {
            SceneObject& stone = *scenes.FindObject("Stone");
            stone.SetActive(false);
            stone.SetActive(true);
        }
    };
    constexpr int frames = 185;
    const std::vector<Look> probingAll = Watch(false, frames, script);
    const std::vector<Look> keeping = Watch(true, frames, script);
    // Each of them is in the way in some frames and not in others.
    for (const char* const shape : {"CartBox", "CraneArm", "LanternBox", "SignBoard"}) {
        const auto faded = std::ranges::count_if(probingAll, [&](const Look& look) { return look.at(shape) < 1; });
        EXPECT_GT(faded, 0) << shape << " is never faded";
        EXPECT_LT(faded, frames) << shape << " is always faded";
    }
    for (int frame = 0; frame < frames; ++frame)
        ASSERT_EQ(keeping[static_cast<std::size_t>(frame)], probingAll[static_cast<std::size_t>(frame)])
            << "frame " << frame;
}

} // namespace
} // namespace tolvaris
