/*
 * Drives the game frame by frame. Each frame waits for its turn, hands the elapsed time to the
 * clock, lets the platform begin the frame, runs the scenes and then may draw. With a virtual
 * clock the wait is skipped and the step is fixed, so the same loop can run faster than real time.
 * Screenshots render on their own, outside that loop.
 */
#include "engine/Engine.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/anim/Motion.h"
#include "engine/nav/Navigation.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

#include <thread>

namespace tolvaris {
namespace {

/// A paused game draws nothing, but keeps its connection alive.
constexpr int pausedFrameRate = 10;
constexpr std::chrono::milliseconds slowDrawing(26);
constexpr int slowFramesTolerated = 20;

} // namespace

// Members are built in the order the header declares them: `settings` comes first because the
// others read it, and `rendering` comes after the `scenes` that hold its system.
Engine::Engine(EngineSettings engineSettings)
    : settings(std::move(engineSettings)), platform(settings.platform), resources(settings.resourceFolder),
      clock(settings.virtualClock ? Scheduler(*settings.virtualClock) : Scheduler()),
      scenes(clock, resources, &platform), rendering(scenes.AddSystem<RenderSystem>(scenes)) {
    InstallMotion(scenes);
    InstallNavigation(scenes);
    scenes.AddSystem<UiSystem>(scenes);
}

Engine::~Engine() = default;

void Engine::Run() {
    while (!platform.IsExitRequested())
        RunFrame();
    platform.Exit();
}

void Engine::RunFor(double seconds) {
    constexpr double rounding = 1e-6;
    // Without the margin, thirty frames of 1/30 s could sum to just under 1 and cost a 31st. An
    // exit request does not end this loop.
    for (const double end = clock.UnscaledTime() + seconds - rounding; clock.UnscaledTime() < end;)
        RunFrame();
}

double Engine::AwaitFrame() {
    if (settings.virtualClock)
        return settings.virtualFrameSeconds;
    if (const int rate = platform.IsPaused() ? pausedFrameRate : platform.TargetFrameRate(); rate > 0) {
        // Counting from when the last frame was due keeps oversleeping from lowering the rate.
        frameDue = std::max(frameDue + RealClock::duration(std::chrono::seconds(1)) / rate, RealClock::now());
        // After a late frame the due time is now, not in the past, so lost frames are not made up
        // in a burst.
        std::this_thread::sleep_until(frameDue);
    }
    // Taken after the sleep, so the frame's length includes the wait.
    const RealClock::time_point previous = std::exchange(frameStart, RealClock::now());
    return std::chrono::duration<double>(frameStart - previous).count();
}

void Engine::RunFrame() {
    clock.BeginFrame(AwaitFrame());
    try {
        platform.BeginFrame();
        scenes.RunFrame();
        if (settings.drawEveryFrame && !platform.IsPaused())
            Draw();
    } catch (...) {
        // An exception costs the rest of this frame, drawing included, but the loop goes on.
        Log::Exception();
    }
}

void Engine::Draw() {
    const RealClock::time_point start = RealClock::now();
    rendering.Render();
    platform.Present();

    // Smooth edges triple a software rasteriser's work, which only a strong processor can afford.
    if (settings.virtualClock || !rendering.Device().IsSoftware() || slowFrames == slowFramesTolerated)
        return;
    // Fifteen slow frames, five quick ones and ten slow ones reach 20. There the count stays, as
    // the return above then skips this line, so smooth edges are switched off just once.
    slowFrames = std::max(slowFrames + (RealClock::now() - start > slowDrawing ? 1 : -1), 0);
    if (slowFrames == slowFramesTolerated) {
        Log::Info("Drawing is slow: smooth edges are switched off");
        rendering.SetSmoothEdges(false);
    }
}

Bitmap Engine::Screenshot() {
    // Renders afresh without presenting, so it also works when frames are not drawn.
    rendering.Render();
    return rendering.Device().ReadScreen();
}

void Engine::SaveScreenshot(const std::string& pngPath) {
    WriteFileSafely(pngPath, Screenshot().ToPng());
}

} // namespace tolvaris
