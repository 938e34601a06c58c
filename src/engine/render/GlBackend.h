#pragma once

#include "engine/render/GlPrograms.h"
#include "engine/render/GraphicsDevice.h"

#include <deque>

namespace tolvaris {

/// The OpenGL ES calls behind `GraphicsDevice`, which has checked their arguments.
class GlBackend {
public:
    explicit GlBackend(const Resources& resources);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool IsSoftware() const { return software; }
    /// Whether a multisampled target can be averaged straight onto the screen.
    bool CanResolveToScreen() const { return screenFormat != 0; }

    void TargetScreen(int width, int height);
    void TargetTexture(const Texture& texture, int layer);
    /// In the screen's colour format if `forScreen`, else in Rgba8.
    void TargetMultisampled(int width, int height, int samples, bool forScreen);
    /// Averages the multisampled target into `texture`, which becomes the target.
    void Resolve(const Texture& texture);
    /// Averages the multisampled target onto the screen, which becomes the target.
    void ResolveToScreen(int width, int height);
    void StopMultisampling();
    void SetScissor(const std::optional<Rect>& pixels);
    void Clear(const std::optional<Color>& color);
    void Draw(const VertexBuffer& buffer, const Material& material, const DrawOptions& options,
              const ShaderValues& globals);
    void ReleaseProgram(const Material& material) { programs.Release(material); }
    void Read(int width, int height, Color32* pixels);
    void Read(int width, int height, Vec4* pixels);
    /// Frees what is no longer used, and waits while the device is two frames behind.
    void EndFrame();

private:
    struct MultisampledTarget {
        int width = 0;
        int height = 0;
        unsigned format = 0;
        GpuHandle framebuffer;
        GpuHandle color;
        GpuHandle depth;
    };

    GpuHandle Create(GpuObject kind);
    GpuHandle AttachRenderbuffer(unsigned attachment, unsigned format, int width, int height, int samples);
    void Bind(const Texture& texture);
    void Allocate(const Texture& texture);
    void Bind(const VertexBuffer& buffer);
    void BindInstances(std::span<const DrawInstance> instances);
    void SetUniform(const GlUniform& uniform, const ShaderValues::Value* value);

    std::shared_ptr<GpuGarbage> garbage = std::make_shared<GpuGarbage>();
    GlPrograms programs;
    GpuHandle instanceData;
    TexturePtr white;
    TexturePtr whiteArray;
    /// The most recently used come last.
    std::vector<MultisampledTarget> multisampled;
    bool software = false;
    /// The colour format of a multisampled target that the screen takes, or 0 if it takes none.
    unsigned screenFormat = 0;
    bool screenResolveChecked = false;
    /// One fence for each frame that the device may not have finished, the oldest first.
    std::deque<void*> framesInFlight;
};

} // namespace tolvaris
