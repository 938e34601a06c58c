/*
 * Passes drawing on to an OpenGL backend, or without a graphics context keeps only the
 * bookkeeping: the current target, the screen size and the draw counts. Blits and full-screen
 * passes end in the one indexed draw, which cuts the index range and counts before it looks for a
 * backend. The current target is remembered here, so that operations which point the backend
 * elsewhere for a moment can put it back afterwards. Ending a frame hands out the counts and
 * starts them again from zero.
 */
#include "engine/render/GraphicsDevice.h"

#include "core/Errors.h"
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <array>

namespace tolvaris {
namespace {

// A texture whose settings give 0 layers still has layer 0, so plain textures pass with the
// default layer.
void CheckLayer(const Texture& texture, int layer) {
    if (layer < 0 || layer >= std::max(texture.Settings().layers, 1))
        throw IndexOutOfRangeError("The texture has no such layer");
}

} // namespace

GraphicsDevice::GraphicsDevice(const Resources& resources, bool hasContext)
    : backend(hasContext ? std::make_unique<GlBackend>(resources) : nullptr) {
    // One triangle reaches past the screen: its long edge runs from (-1, 3) to (3, -1) through (1,
    // 1), so the whole square from -1 to 1 is covered without a seam.
    fullScreenTriangle.Set(std::vector<Vec2>{{-1, -1}, {-1, 3}, {3, -1}}, std::array<std::uint32_t, 3>{0, 1, 2});
}

// Defined here, where GlBackend is a complete type, as the unique_ptr needs that to delete it.
GraphicsDevice::~GraphicsDevice() = default;

bool GraphicsDevice::IsSoftware() const {
    return backend && backend->IsSoftware();
}

// Only stored: a backend already drawing to the screen learns the new size when the screen is next
// made its target.
void GraphicsDevice::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

void GraphicsDevice::SetTarget(Texture* texture) {
    target = texture;
    if (!backend)
        return;
    if (texture != nullptr)
        backend->TargetTexture(*texture, 0);
    else
        backend->TargetScreen(screenWidth, screenHeight);
}

Vec2 GraphicsDevice::TargetSize() const {
    return target != nullptr ? Vec2(target->Width(), target->Height()) : Vec2(screenWidth, screenHeight);
}

void GraphicsDevice::SetScissor(const std::optional<Rect>& pixels) {
    if (backend)
        backend->SetScissor(pixels);
}

void GraphicsDevice::Clear(const std::optional<Color>& color) {
    if (backend)
        backend->Clear(color);
}

void GraphicsDevice::Draw(const VertexBuffer& buffer, const Material& material, const DrawOptions& options) {
    DrawOptions cut = options;
    // The start is cut first, so that the unsigned subtraction below cannot wrap. Of 36 indices, a
    // start of 30 with the default count leaves 6; a start of 40 becomes 36 and leaves 0, which
    // draws and counts nothing.
    cut.firstIndex = std::min(options.firstIndex, buffer.IndexCount());
    cut.indexCount = std::min(options.indexCount, buffer.IndexCount() - cut.firstIndex);
    if (cut.indexCount == 0)
        return;
    ++stats.drawCalls;
    // No instances means one plain copy. 36 indices count as 12 triangles, or as 120 with ten
    // instances.
    stats.triangles += cut.indexCount / 3 * std::max<std::size_t>(options.instances.size(), 1);
    if (backend)
        backend->Draw(buffer, material, cut, globals);
}

void GraphicsDevice::DrawFullScreen(const TexturePtr& source, const Material& material) {
    ShaderValues values;
    values.SetTexture("_MainTex", source);
    Draw(fullScreenTriangle, material, {.overrides = &values});
}

void GraphicsDevice::Blit(const TexturePtr& source, Texture& destination, const Material& material) {
    Texture* previous = target;
    SetTarget(&destination);
    DrawFullScreen(source, material);
    SetTarget(previous);
}

void GraphicsDevice::Blit(const TexturePtr& source, Texture& destination) {
    Blit(source, destination, copyMaterial);
}

// Points the backend at the layer without touching the remembered target, which the last line then
// binds again.
void GraphicsDevice::CopyToLayer(const TexturePtr& source, Texture& array, int layer) {
    CheckLayer(array, layer);
    if (backend)
        backend->TargetTexture(array, layer);
    DrawFullScreen(source, copyMaterial);
    SetTarget(target);
}

bool GraphicsDevice::CanMultisampleScreen() const {
    return backend && backend->CanResolveToScreen();
}

// Resolving chooses between texture and screen by the same tests, so the target must stay the same
// from here until then.
void GraphicsDevice::BeginMultisampling(int samples) {
    if (backend && target != nullptr)
        backend->TargetMultisampled(target->Width(), target->Height(), samples, false);
    else if (CanMultisampleScreen())
        backend->TargetMultisampled(screenWidth, screenHeight, samples, true);
}

void GraphicsDevice::ResolveMultisampling() {
    if (backend && target != nullptr)
        backend->Resolve(*target);
    else if (CanMultisampleScreen())
        backend->ResolveToScreen(screenWidth, screenHeight);
}

void GraphicsDevice::StopMultisampling() {
    if (backend)
        backend->StopMultisampling();
}

// Byte formats are read as bytes and scaled, 255 becoming 1. ReadBack in turn sends the float
// formats here; the two lists of formats must share none, or the two methods would call each other
// without end.
std::vector<Vec4> GraphicsDevice::ReadBackFloats(const Texture& texture, int layer) {
    CheckLayer(texture, layer);
    std::vector<Vec4> values(static_cast<std::size_t>(texture.Width() * texture.Height()), Vec4(0));
    const TextureFormat format = texture.Settings().format;
    if (format == TextureFormat::Rgba8 || format == TextureFormat::R8) {
        std::ranges::transform(ReadBack(texture, layer).pixels, values.begin(),
                               [](Color32 c) { return Vec4(c.r, c.g, c.b, c.a) / 255.0f; });
    } else if (backend) {
        backend->TargetTexture(texture, layer);
        backend->Read(texture.Width(), texture.Height(), values.data());
        SetTarget(target);
    }
    return values;
}

Bitmap GraphicsDevice::ReadBack(const Texture& texture, int layer) {
    CheckLayer(texture, layer);
    Bitmap bitmap(texture.Width(), texture.Height());
    const TextureFormat format = texture.Settings().format;
    if (format == TextureFormat::RHalf || format == TextureFormat::RgbaFloat) {
        std::ranges::transform(ReadBackFloats(texture, layer), bitmap.pixels.begin(),
                               [](const Vec4& v) { return ToColor32({v.x, v.y, v.z, v.w}); });
    } else if (backend) {
        backend->TargetTexture(texture, layer);
        backend->Read(bitmap.width, bitmap.height, bitmap.pixels.data());
        SetTarget(target);
    }
    return bitmap;
}

Bitmap GraphicsDevice::ReadScreen() {
    Bitmap bitmap(screenWidth, screenHeight);
    if (backend) {
        backend->TargetScreen(screenWidth, screenHeight);
        backend->Read(screenWidth, screenHeight, bitmap.pixels.data());
        SetTarget(target);
    }
    // Whatever alpha was drawn, the picture comes out opaque, also without a backend.
    for (Color32& pixel : bitmap.pixels)
        pixel.a = 255;
    return bitmap;
}

void GraphicsDevice::ReleaseProgram(const Material& material) {
    if (backend)
        backend->ReleaseProgram(material);
}

DrawStats GraphicsDevice::EndFrame() {
    if (backend)
        backend->EndFrame();
    return std::exchange(stats, {});
}

} // namespace tolvaris
