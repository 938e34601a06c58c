/*
 * Draws the frame camera by camera, in rising order: one with a texture is drawn as it is met,
 * while those for the screen are gathered and drawn together afterwards. Both paths, and a single
 * camera drawn between frames, end in `DrawInto`, which sets the target and hands its cameras one
 * by one to `DrawCamera`. That picks the lighting, fills the queue with what is seen, then draws
 * solid things, the backdrop and transparent things. The queue, the gathered list, the sky
 * material and the shader globals are shared by all cameras, so one camera must be finished before
 * the next begins.
 */
#include "engine/render/RenderSystem.h"

#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "engine/platform/Platform.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderElements.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/ShapeRoster.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

constexpr int samplesPerPixel = 4;
constexpr float noHaze = 1e9f;
/// Shader time starts over this often, before a float gets too coarse for it.
constexpr double shaderTimePeriod = 3600;

// A camera that clears only depth keeps the colours drawn before it, so it does not count as
// covering them.
bool CoversScreen(const Camera& camera) {
    return !camera.Target() && camera.Clear() != CameraClear::Depth;
}

void PrefetchFar(const RenderGroup& group) {
    group.PrefetchLines();
}
void PrefetchFar(const Renderer& renderer) {
    __builtin_prefetch(&renderer);
}
void PrefetchNear(const RenderGroup& group) {
    group.Object().PrefetchPose();
    group.PrefetchBlock();
}
void PrefetchNear(const Renderer& renderer) {
    renderer.Object().PrefetchPose();
}

/// Calls `submit` for each component, with the loads of the next few already started. They lie all over memory, and
/// most of them are only tested against the view: waiting for each in turn would take most of the time.
template <class T, class Submit>
void SubmitEach(const std::vector<T*>& components, const Submit& submit) {
    // At component 0 the far prefetch goes to component 8 and the near one to component 4. The
    // near one reads the component itself to reach its object, so the far one must have asked for
    // that memory four steps earlier.
    constexpr std::size_t lookAhead = 4;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i + 2 * lookAhead < components.size())
            PrefetchFar(*components[i + 2 * lookAhead]);
        if (i + lookAhead < components.size())
            PrefetchNear(*components[i + lookAhead]);
        submit(*components[i]);
    }
}

} // namespace

RenderSystem::RenderSystem(SceneManager& scenes)
    : scenes(scenes),
      device(scenes.GetAssets().GetResources(), scenes.GetPlatform().GetGraphicsMode() != GraphicsMode::None),
      library(scenes.GetAssets()), smoothEdges(device.HasContext()), culling(scenes) {
    // Drawn behind everything, and last, so that only the pixels left over pay for it.
    sky.depthTest = true;
    RegisterRenderElements(scenes.Registry());
    scenes.AddSystem<ShapeRoster>();
}

// The view texture has no depth of its own while edges are smooth, and `DrawScreen` compares only
// its size, so it would be kept without depth if it were not dropped here.
void RenderSystem::SetSmoothEdges(bool value) {
    if (smoothEdges && !value) {
        device.StopMultisampling();
        // Made again without smooth edges, when the screen needs it.
        viewTexture.reset();
    }
    smoothEdges = value;
}

// Among equal orders the later camera wins, which agrees with `Render`, where the last covering
// camera drops those before it. Null when no camera covers the screen.
Camera* RenderSystem::MainCamera() const {
    Camera* main = nullptr;
    for (Camera* camera : cameras)
        if (CoversScreen(*camera) && (!main || camera->Order() >= main->Order()))
            main = camera;
    return main;
}

void RenderSystem::Render() {
    // No target may stay set that a component could destroy.
    const ScopeGuard finish([this] {
        device.SetTarget(nullptr);
        stats = device.EndFrame();
    });
    const glm::ivec2 screen = scenes.GetPlatform().ScreenSize();
    device.SetScreenSize(screen.x, screen.y);
    // Wrapped while still a double: 3601.5 seconds reach the shaders as 1.5.
    Globals().SetFloat("_Time", static_cast<float>(std::fmod(scenes.Clock().Time(), shaderTimePeriod)));

    std::vector<Camera*> sorted;
    // The upper bound keeps cameras of equal order as they were listed: orders 0, 1, 0 are drawn
    // as first, third, second.
    for (Camera* camera : cameras)
        sorted.insert(std::ranges::upper_bound(sorted, camera->Order(), {}, &Camera::Order), camera);
    std::vector<Camera*> screenCameras;
    for (Camera* camera : sorted) {
        if (camera->Target()) {
            DrawInto(camera->Target().get(), {&camera, 1}, smoothEdges);
            continue;
        }
        // What was gathered so far would be painted over, so it is not drawn at all. Cameras that
        // clear only depth stay on top of the covering one before them.
        if (CoversScreen(*camera))
            screenCameras.clear();
        screenCameras.push_back(camera);
    }
    DrawScreen(screenCameras);
    // `DrawScreen` leaves the screen as the target on each of its ways out, so the overlay goes
    // straight onto it, at full resolution.
    drawingOverlay.Raise(device);
}

// Unlike `Render` it does not end the device's frame, and so leaves `stats` alone.
void RenderSystem::DrawNow(Camera& camera) {
    if (!camera.Target())
        throw InvalidOperationError("Only a camera with a texture is drawn between frames.");
    const ScopeGuard finish([this] { device.SetTarget(nullptr); });
    Camera* const pass = &camera;
    DrawInto(camera.Target().get(), {&pass, 1}, smoothEdges);
}

// Draws straight to the screen if neither scaling nor smoothing is wanted, or if the screen itself
// can be multisampled at full size; otherwise through `viewTexture`, which is then copied up. With
// no cameras it still goes to `DrawInto`, which clears the screen.
void RenderSystem::DrawScreen(std::span<Camera* const> screenCameras) {
    const int divisor = scenes.GetPlatform().ResolutionDivisor();
    if (screenCameras.empty() || (divisor == 1 && !smoothEdges))
        return DrawInto(nullptr, screenCameras, false);

    if (divisor == 1 && device.CanMultisampleScreen()) {
        // Averaged straight onto the screen, which saves a copy of it.
        viewTexture.reset();
        return DrawInto(nullptr, screenCameras, true);
    }
    // At least one pixel each way, even where the division gives zero.
    const glm::ivec2 size = glm::max(glm::ivec2(scenes.GetPlatform().ScreenSize()) / divisor, 1);
    if (!viewTexture || viewTexture->Width() != size.x || viewTexture->Height() != size.y)
        // Multisampling brings its own depth.
        viewTexture = std::make_shared<Texture>(
            TextureSettings{.width = size.x, .height = size.y, .depth = !smoothEdges}, "3D view");
    DrawInto(viewTexture.get(), screenCameras, smoothEdges);
    // The texture must stop being the target before the copy reads from it.
    device.SetTarget(nullptr);
    device.DrawFullScreen(viewTexture, copy);
}

void RenderSystem::DrawInto(Texture* target, std::span<Camera* const> passes, bool multisampled) {
    device.SetTarget(target);
    // A first camera that clears sky or colour does so itself in `DrawCamera`. One that clears
    // only depth would show what the target held before, so the colour is cleared here.
    if (multisampled)
        device.BeginMultisampling(samplesPerPixel);
    // Drawn as into a texture, when the screen is multisampled.
    if (passes.empty() || passes.front()->Clear() == CameraClear::Depth)
        device.Clear(target || multisampled ? Color::Clear() : Color::Black());
    for (const Camera* camera : passes)
        DrawCamera(*camera);
    if (multisampled)
        device.ResolveMultisampling();
}

// Takes the last atmosphere on the camera's layers that shares its scene, or else the last on its
// layers. Once one from the camera's scene is chosen, only another from that scene replaces it.
Lighting RenderSystem::LightingFor(const Camera& camera) const {
    const Atmosphere* chosen = nullptr;
    const auto isInCamerasScene = [&](const Atmosphere& atmosphere) {
        return atmosphere.Object().GetScene() == camera.Object().GetScene();
    };
    for (const Atmosphere* atmosphere : atmospheres)
        if (camera.GetLayerMask().Contains(atmosphere->Object().Layer()) &&
            (!chosen || isInCamerasScene(*atmosphere) || !isInCamerasScene(*chosen)))
            chosen = atmosphere;

    Lighting lighting = chosen ? Lighting(*chosen) : Lighting{};
    // With both ends equal, `SetGlobals` passes a haze slope of zero.
    if (!chosen || camera.IsOrthographic())
        lighting.hazeStart = lighting.hazeEnd = noHaze;
    return lighting;
}

void RenderSystem::SetGlobals(const CameraView& view, const Lighting& lighting) {
    ShaderValues& globals = Globals();
    globals.SetMatrix("_ViewProjection", view.viewProjection);
    globals.SetVector("_CameraPosition", {view.position, 1});
    globals.SetVector("_SunDirection", {Normalized(lighting.sunDirection), 0});
    globals.SetColor("_SunColor", lighting.sunColor);
    globals.SetColor("_AmbientColor", lighting.ambientColor);
    globals.SetColor("_BounceColor", lighting.bounceColor);
    globals.SetColor("_HazeColor", lighting.hazeColor);
    // Haze from 100 to 300 gives a slope of 1 / 200 = 0.005. An empty or reversed range gives zero
    // instead of a division by zero.
    const float depth = lighting.hazeEnd - lighting.hazeStart;
    globals.SetVector("_Haze", {lighting.hazeStart, depth > 0 ? 1 / depth : 0, 0, 0});
}

// The lighting comes first because the end of its haze goes into the view, and the globals are set
// before anything is drawn with them.
void RenderSystem::DrawCamera(const Camera& camera) {
    const Lighting lighting = LightingFor(camera);
    const CameraView view = camera.View(lighting.hazeEnd);
    SetGlobals(view, lighting);

    queue.Begin(view);
    culling.Gather(view, scenes.Clock().FrameCount(), gathered);
    // `culling` is told which group is submitting around each submission, and the pass ends only
    // after the last group.
    SubmitEach(gathered, [this](RenderGroup& group) {
        culling.Submitting(group);
        group.Submit(queue);
        culling.Submitted();
    });
    culling.EndPass();
    SubmitEach(looseRenderers.Items(), [this](Renderer& renderer) { SubmitIfSeen(renderer, queue); });

    // Sky and colour clear to the backdrop's bottom colour, so where `DrawBackdrop` skips its
    // gradient the right flat colour is already there.
    switch (camera.Clear()) {
    case CameraClear::Sky: device.Clear(lighting.hazeColor); break;
    case CameraClear::Color: device.Clear(camera.Background()); break;
    case CameraClear::Depth: device.Clear(std::nullopt); break;
    }
    queue.DrawOpaque(device);
    // After the solid things, whose depth hides it, and before the transparent ones, which blend
    // over it.
    DrawBackdrop(camera, lighting);
    queue.DrawTransparent(device);
    drawingCamera.Raise(device, view);
    if (&camera == MainCamera())
        debugLines.Draw(device, view);
}

void RenderSystem::DrawBackdrop(const Camera& camera, const Lighting& lighting) {
    // Nothing is drawn if the colours are equal or if even the top edge has no share of the upper
    // colour: the clear has already filled in `bottom`.
    const auto drawGradient = [this](Color bottom, Color top, float lowerShare, float upperShare) {
        if (bottom == top || upperShare <= 0)
            return;
        sky.values.SetColor("_Bottom", bottom);
        sky.values.SetColor("_Top", top);
        sky.values.SetVector("_Span", {lowerShare, upperShare, 0, 0});
        device.DrawFullScreen(nullptr, sky);
    };
    // How far towards the full sky colour the view is at a height of the picture, along its
    // middle: a ray rising by 0.225 gives 0.5, and one pointing below the horizon gives a negative
    // share.
    const auto skyShareAt = [&](float height) {
        constexpr float fullyBlueAbove = 0.45f;
        return camera.ScreenPointToRay(camera.PixelSize() * Vec2(0.5f, height)).direction.y / fullyBlueAbove;
    };
    if (camera.Clear() == CameraClear::Sky)
        drawGradient(lighting.hazeColor, lighting.skyColor, skyShareAt(0), skyShareAt(1));
    else if (camera.Clear() == CameraClear::Color)
        drawGradient(camera.Background(), camera.BackgroundTop(), 0, 1);
}

} // namespace tolvaris
