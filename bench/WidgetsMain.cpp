// Draws the widget gallery, and scrolls a grid of 500 items, on a screen of 540 x 960 pixels.

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

#include <ctime>

namespace {

using namespace tolvaris;

/// Processor time of all threads, so that other work on the machine does not count.
void Measure(Engine& engine, std::string_view name, const std::function<void(int)>& step) {
    constexpr int frames = 100;
    engine.Screenshot();
    const std::clock_t start = std::clock();
    for (int frame = 0; frame < frames; ++frame) {
        step(frame);
        engine.RunFrame();
        // Reading the picture back makes the frame wait for the rasteriser.
        engine.Screenshot();
    }
    fmt::print("widgets.{}_cpu_ms {:.2f}\n", name,
               1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / frames);
    fmt::print("widgets.{}_draw_calls {}\n", name, engine.Rendering().Stats().drawCalls);
}

} // namespace

int main() {
    Engine engine({.platform = {.graphics = GraphicsMode::Offscreen},
                   .virtualClock = DateTime::UnixEpoch(),
                   .drawEveryFrame = false});
    SceneManager& scenes = engine.Scenes();
    Measure(engine, "empty", [](int) {});

    scenes.Load("WidgetGallery");
    scenes.FindObject("Island")->Destroy();
    scenes.FindObject("Camera")->Destroy();
    Measure(engine, "gallery", [](int) {});
    scenes.UnloadAll();

    std::string cells;
    for (int item = 0; item < 500; ++item)
        cells += fmt::format(R"(<Button style="slot"><Icon sprite="🗡️" size="110"/>
            <Label style="small outlined" anchor="bottom-right" margin="12" text="{}"/></Button>)",
                             item);
    engine.GetResources().Add("scenes/Grid.xml", R"(<Scene><Canvas><Panel style="backdrop"/>
        <ScrollView anchor="fill" layout="grid" columns="5" cellAspect="1" gap="16">)" +
                                                     cells + "</ScrollView></Canvas></Scene>");
    scenes.Load("Grid");
    Measure(engine, "grid",
            [list = scenes.Find<ScrollView>()](int frame) { list->SetPosition(static_cast<float>(frame) * 150); });
}
