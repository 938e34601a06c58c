#include "game/world/camera/GlassCover.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/MeshBoxes.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

/// A camera on a phone's window, looking along +z at a hero 10 m ahead, with a wall beside the lens.
class GlassCoverTest : public testing::Test {
protected:
    GlassCoverTest() {
        engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
            <Camera name="Camera" fieldOfView="46"/>
            <Box name="Wall" size="1 3 4" position="1.2 0 3"/>
          </Scene>)");
        engine.Scenes().Load("Test");
    }

    SceneObject& Object(std::string_view name) { return *engine.Scenes().FindObject(name); }
    const Camera& TheCamera() { return Object("Camera").RequireComponent<Camera>(); }

    float Cover() {
        const SightlineCandidates::Candidate wall{&Object("Wall").RequireComponent<Shape>()};
        return GlassCover::CoverOf(TheCamera(), std::span(&wall, 1), boxes, feet);
    }

    Engine engine{{.platform = {.graphics = GraphicsMode::None, .width = 540, .height = 960},
                   .virtualClock = DateTime::UnixEpoch()}};
    MeshBoxes boxes;
    Vec3 feet{0, -1, 10};
};

/// As the camera passes the wall, the wall's near end comes up to the lens and then behind it. What the glass covers
/// must change as little as the camera moves: a corner behind the lens does not make the wall cover the whole screen,
/// or the glass would pop to its faintest in one frame.
TEST_F(GlassCoverTest, ChangesLittleAsTheCameraPassesAWallBesideTheLens) {
    SceneObject& camera = Object("Camera");
    // From 1 m before the wall's near end to 2 m past it, in steps of 2 cm, turning a little as a camera swinging
    // round the hero does.
    std::vector<float> covers;
    for (int step = 0; step <= 150; ++step) {
        camera.SetLocalPosition({0, 0, -1 + 0.02f * static_cast<float>(step)});
        camera.SetLocalRotation(glm::angleAxis(glm::radians(0.05f * static_cast<float>(step)), Axis::up));
        covers.push_back(Cover());
    }
    float jump = 0;
    std::size_t at = 0;
    for (std::size_t step = 1; step < covers.size(); ++step)
        if (const float change = std::isfinite(covers[step]) ? std::abs(covers[step] - covers[step - 1])
                                                             : std::numeric_limits<float>::infinity();
            change > jump) {
            jump = change;
            at = step;
        }
    EXPECT_LT(jump, 0.3f) << "at step " << at << " from " << covers[at - 1] << " to " << covers[at];
    // It does change: the wall comes to fill the side of the screen, but never all of it.
    const auto [least, most] = std::ranges::minmax(covers);
    EXPECT_GT(most - least, 1) << "the wall's cover hardly changed";
    const float heroHeight = glm::distance(Vec2(TheCamera().WorldToScreenPoint(feet)),
                                           Vec2(TheCamera().WorldToScreenPoint(feet + Axis::up * 1.9f)));
    EXPECT_LT(most, 0.75f * 540 * 960 / (heroHeight * heroHeight)) << "the wall beside the lens covers the screen";
}

} // namespace
} // namespace tolvaris
