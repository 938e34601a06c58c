#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/VertexBuffer.h"

#include <limits>
#include <optional>
#include <type_traits>

namespace tolvaris {

class GlBackend;
class Resources;

/// What differs between the copies of a mesh that one call draws; `shaders/Instance.glsl` declares its attributes.
struct DrawInstance {
    /// The top three rows of the local-to-world matrix, as plain numbers: a crowd's instances are copied by the
    /// thousand in each frame, and a vector's constructors would copy them number by number.
    float rows[3][4];
    Color32 color;
    /// Replaces the lit colour by the share given as alpha.
    Color32 flash;
    /// Red: the share of the colour that ignores light. Green: the share dissolved.
    Color32 effects;
};
static_assert(std::is_trivially_copyable_v<DrawInstance>);

/// What a draw writes. The marks live in the stencil of the target, which `Clear` clears with the depth.
enum class DrawPass {
    /// As the material says; marks are not looked at.
    Plain,
    /// Only depth, as if the material were solid, and not where marked.
    DepthOnly,
    /// Only a mark, where the material's depth test passes.
    Mark,
    /// Only a mark of a rim, where the material's depth test passes and nothing but a rim is marked.
    MarkRim,
    /// As the material says, but only where a rim is marked.
    Rim,
    /// As the material says, but not where marked.
    Unmarked,
    /// As the material says, but only where something nearer hides it and nothing is marked; it marks what it draws,
    /// so that each pixel is drawn once.
    Behind,
};

struct DrawOptions {
    std::size_t firstIndex = 0;
    /// Cut to what the buffer holds.
    std::size_t indexCount = std::numeric_limits<std::size_t>::max();
    /// A uniform takes its value from here, else from the material, else from the globals, else it is zero.
    const ShaderValues* overrides = nullptr;
    std::span<const DrawInstance> instances = {};
    DrawPass pass = DrawPass::Plain;
};

struct DrawStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
};

/// Draws at once, in the order of the calls. Without a graphics context it only counts, and read-backs are zeros.
class GraphicsDevice {
public:
    /// With `hasContext`, an OpenGL ES 3.0 context must be current for as long as the device lives.
    GraphicsDevice(const Resources& resources, bool hasContext);
    ~GraphicsDevice();

    bool HasContext() const { return backend != nullptr; }
    /// Whether the processor does the rasterising, so that every pixel is dear.
    bool IsSoftware() const;
    /// Values that every shader sees.
    ShaderValues& Globals() { return globals; }

    void SetScreenSize(int width, int height);
    /// Directs drawing to a texture, which must live until the next call, or with null to the screen. Ends any scissor.
    void SetTarget(Texture* texture);
    /// In pixels.
    Vec2 TargetSize() const;
    /// Limits drawing to a rectangle of the target, in pixels from the bottom left.
    void SetScissor(const std::optional<Rect>& pixels);
    /// Clears the depth, and the colour when one is given.
    void Clear(const std::optional<Color>& color);

    /// A shader that does not compile is logged once and draws nothing.
    void Draw(const VertexBuffer& buffer, const Material& material, const DrawOptions& options = {});
    /// Covers the current target. The shader includes `Blit.glsl`, which gives it `uv` and `_MainTex` (= `source`).
    void DrawFullScreen(const TexturePtr& source, const Material& material);
    /// Covers `target` through a material, or copies `source` into it, and leaves the current target as it was.
    void Blit(const TexturePtr& source, Texture& target, const Material& material);
    void Blit(const TexturePtr& source, Texture& target);
    /// Copies a plain texture into one layer of an array.
    void CopyToLayer(const TexturePtr& source, Texture& array, int layer);

    /// Whether the screen can be multisampled, as `BeginMultisampling` does with no texture as the target.
    bool CanMultisampleScreen() const;
    /// Until `ResolveMultisampling`, drawing goes to a multisampled stand-in for the current target: an Rgba8 texture,
    /// or the screen if `CanMultisampleScreen`.
    void BeginMultisampling(int samples);
    void ResolveMultisampling();
    /// For when multisampling is over for good: frees the multisampled stand-ins.
    void StopMultisampling();

    /// Frees the compiled shader that draws with the material, for one that is seldom used: the next draw with it
    /// builds it again.
    void ReleaseProgram(const Material& material);

    /// Reads a texture (or one layer of it) as it is on the device. Slow: it waits for all drawing.
    std::vector<Vec4> ReadBackFloats(const Texture& texture, int layer = 0);
    Bitmap ReadBack(const Texture& texture, int layer = 0);
    Bitmap ReadScreen();

    /// Frees what is no longer used, waits while the device is two frames behind (for a second at most), and answers
    /// what was drawn since the last call.
    DrawStats EndFrame();

private:
    std::unique_ptr<GlBackend> backend;
    ShaderValues globals;
    VertexBuffer fullScreenTriangle{{Attribute::Float2}};
    Material copyMaterial = Material::Flat("Copy");
    Texture* target = nullptr;
    int screenWidth = 1;
    int screenHeight = 1;
    DrawStats stats;
};

} // namespace tolvaris
