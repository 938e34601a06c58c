// A crowded zone: 100 heroes and 500 world objects, all with moving joints, on the showcase's island.

#include "core/Files.h"
#include "engine/Engine.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace tolvaris {
namespace {

// Must stay above zero, since the median is read at index `frames / 2`.
constexpr int frames = 60;

// Each limb is a box directly under the root with four shapes nested in it, so 8 limbs give 40
// shapes. Limbs stack 0.3 apart: the eighth sits at a height of 2.1.
std::string ModelXml(int limbs) {
    std::string xml = "<Object><Model/><BlobShadow/>";
    for (int limb = 0; limb < limbs; ++limb)
        xml += fmt::format(R"(<Box size="0.3" position="0 {} 0"><Box size="0.2" position="0.3 0 0"/><Cone size="0.2"/>
                              <Cylinder size="0.2" position="-0.3 0 0"/><Box taper="0.5" size="0.2"/></Box>)",
                           0.3 * limb);
    return xml + "</Object>";
}

// Returns the models' direct children only, the parts that `Measure` turns; shapes nested in a
// limb are not listed.
std::vector<Ref<SceneObject>> Populate(Engine& engine) {
    // The resources go in first, because the scene and both templates are then loaded by name.
    engine.GetResources().Add("scenes/Zone.xml", ReadFile(TOLVARIS_SOURCE_DIR "/tests/engine/fixtures/Showcase.xml"));
    engine.GetResources().Add("BenchHero.xml", ModelXml(8));
    engine.GetResources().Add("BenchObject.xml", ModelXml(4));
    engine.Scenes().Load("Zone");

    NoiseSequence noise;
    std::vector<Ref<SceneObject>> joints;
    for (int i = 0; i < 600; ++i) {
        const bool hero = i < 100;
        const Ref<SceneObject> model =
            engine.Scenes().Instantiate(engine.Scenes().GetAssets().LoadTemplate(hero ? "BenchHero" : "BenchObject"));
        // The zero flattens the random offset to the ground plane. Heroes get a quarter of the
        // objects' spread, so they stand much denser.
        model->SetPosition(noise.InCube() * Vec3(1, 0, 1) * (hero ? 30.0f : 120.0f));
        joints.insert(joints.end(), model->Children().begin(), model->Children().end());
    }
    return joints;
}

/// Prints the median time of a frame's drawing.
void Measure(std::string_view figure, GraphicsMode graphics, bool smoothEdges) {
    Engine engine({.platform = {.graphics = graphics}, .virtualClock = DateTime(), .drawEveryFrame = false});
    engine.Rendering().SetSmoothEdges(smoothEdges);
    const std::vector<Ref<SceneObject>> joints = Populate(engine);
    std::vector<double> milliseconds;
    for (int frame = 0; frame < frames; ++frame) {
        // Runs before the clock starts, so the frame's update and the turning of the joints stay
        // out of the figure.
        engine.RunFrame();
        // The angle grows by 5 a frame, from 0 to 295, so the poses differ from one drawing to the
        // next.
        for (const Ref<SceneObject>& joint : joints)
            joint->SetLocalEulerAngles({0, frame * 5, 0});
        const auto start = std::chrono::steady_clock::now();
        // Reading the screen waits for the rasteriser.
        if (graphics == GraphicsMode::None)
            engine.Rendering().Render();
        else
            engine.Screenshot();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // With 60 sorted times, index 30 is the upper of the two middle ones, so a few slow frames
    // hardly move the figure.
    std::ranges::sort(milliseconds);
    fmt::print("{} {:.2f}\n", figure, milliseconds[frames / 2]);
    // Only one of the runs in `main` uses this mode, so the counts are printed once.
    if (graphics == GraphicsMode::None)
        fmt::print("render_draw_calls {}\nrender_triangles {}\n", engine.Rendering().Stats().drawCalls,
                   engine.Rendering().Stats().triangles);
}

} // namespace
} // namespace tolvaris

int main() {
    using tolvaris::GraphicsMode;
    tolvaris::Measure("render_submit_ms", GraphicsMode::None, false);
    tolvaris::Measure("render_frame_ms", GraphicsMode::Offscreen, false);
    tolvaris::Measure("render_smooth_frame_ms", GraphicsMode::Offscreen, true);
}
