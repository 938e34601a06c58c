#pragma once

#include "core/Event.h"
#include "engine/render/DebugLines.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/PartTables.h"
#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/EngineSystem.h"

namespace tolvaris {

class Atmosphere;
class Camera;
struct Lighting;

/// Draws the cameras' views and then the overlay.
class RenderSystem : public EngineSystem {
public:
    /// Registers the 3D elements. The scenes must have a platform.
    explicit RenderSystem(SceneManager& scenes);

    GraphicsDevice& Device() { return device; }
    ShaderValues& Globals() { return device.Globals(); }
    RenderLibrary& Library() { return library; }
    DebugLines& GetDebugLines() { return debugLines; }
    /// See `Camera::Main`.
    Camera* MainCamera() const;

    /// Multisampling of the 3D view; on at first.
    void SetSmoothEdges(bool value);

    /// On at first: each camera tests only the models near what it sees. Off, it tests every one, and draws the same.
    void SetCullsByCells(bool value) { culling.SetUsesCells(value); }
    GroupCulling& Culling() { return culling; }
    /// Where the models find the tables of numbers that their parts share.
    PartTables& SharedParts() { return partTables; }

    /// Draws the present state of the scenes.
    void Render();
    /// Draws one camera into its texture at once, between frames, for pictures that are made when first asked for.
    /// The camera need not be enabled.
    void DrawNow(Camera& camera);
    /// What the last `Render` drew.
    const DrawStats& Stats() const { return stats; }

    /// Raised at the end of each camera's pass, while its depth is still there.
    Event<GraphicsDevice&, const CameraView&> drawingCamera;
    /// Raised after all cameras, with the screen as the target.
    Event<GraphicsDevice&> drawingOverlay;

private:
    friend class Atmosphere;
    friend class Camera;
    friend class Renderer;
    friend class RenderGroup;

    void BeforeUpdate() override { debugLines.Clear(); }

    void DrawScreen(std::span<Camera* const> screenCameras);
    void DrawInto(Texture* target, std::span<Camera* const> passes, bool multisampled);
    void DrawCamera(const Camera& camera);
    void DrawBackdrop(const Camera& camera, const Lighting& lighting);
    void SetGlobals(const CameraView& view, const Lighting& lighting);
    Lighting LightingFor(const Camera& camera) const;

    SceneManager& scenes;
    GraphicsDevice device;
    RenderLibrary library;
    RenderQueue queue;
    DebugLines debugLines;
    DrawStats stats;
    bool smoothEdges;
    /// Holds the 3D view when it cannot be drawn straight to the screen.
    TexturePtr viewTexture;
    Material sky = Material::Flat("Sky");
    Material copy = Material::Flat("Copy");

    /// Each in the order in which they were enabled.
    std::vector<Camera*> cameras;
    std::vector<Atmosphere*> atmospheres;
    GroupCulling culling;
    PartTables partTables;
    /// What the camera being drawn may see.
    std::vector<RenderGroup*> gathered;
    RendererList looseRenderers;
};

} // namespace tolvaris
