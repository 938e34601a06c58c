#pragma once

#include "core/Scheduler.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneManager.h"

#include <chrono>

namespace tolvaris {

class RenderSystem;
struct Bitmap;

struct EngineSettings {
    PlatformSettings platform;
    std::string resourceFolder = Resources::DefaultFolder();
    /// With a start time the clock is virtual: every frame lasts `virtualFrameSeconds`, and nothing sleeps.
    std::optional<DateTime> virtualClock;
    double virtualFrameSeconds = 1.0 / 30;
    /// Off, only screenshots are drawn, which makes the frames between them cheap.
    bool drawEveryFrame = true;
};

/// The platform, the clock, the scenes and the systems that serve them. A thread has one at a time.
class Engine {
public:
    /// Throws `PlatformError` without a display or graphics context.
    explicit Engine(EngineSettings settings = {});
    ~Engine();

    Platform& GetPlatform() { return platform; }
    Resources& GetResources() { return resources; }
    Scheduler& Clock() { return clock; }
    SceneManager& Scenes() { return scenes; }
    RenderSystem& Rendering() { return rendering; }

    /// Runs frames until exit is requested, then lets the platform announce it.
    void Run();
    /// Waits for the frame's turn under the frame-rate cap, then reads input, updates and draws.
    void RunFrame();
    /// Runs frames until this much unscaled time has passed.
    void RunFor(double seconds);

    /// Draws the present state. Without graphics the picture is black.
    Bitmap Screenshot();
    void SaveScreenshot(const std::string& pngPath);

private:
    using RealClock = std::chrono::steady_clock;

    /// Answers how long the last frame took.
    double AwaitFrame();
    void Draw();

    const EngineSettings settings;
    Platform platform;
    Resources resources;
    Scheduler clock;
    SceneManager scenes;
    RenderSystem& rendering;
    RealClock::time_point frameStart = RealClock::now();
    RealClock::time_point frameDue = frameStart;
    /// Rises with each frame that was slow to draw and falls with each that was not.
    int slowFrames = 0;
};

} // namespace tolvaris
