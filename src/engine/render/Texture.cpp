/*
 * Checks a texture's size when it is made and takes pixels as rectangles. Before the texture is on
 * the device, writes go into one array that holds every layer, and a range of stale rows is kept;
 * afterwards each write is queued as a region. The bitmap, solid colour and whole-layer paths all
 * end in SetRegion, which does the checking.
 */
#include "engine/render/Texture.h"

#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr int maxLayers = 2048;

std::size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : format == TextureFormat::RgbaFloat ? 16 : 4;
}

std::size_t Size(int count) {
    return static_cast<std::size_t>(count);
}

} // namespace

Texture::Texture(const TextureSettings& textureSettings, std::string textureName)
    : name(std::move(textureName)), settings(textureSettings) {
    if (std::min(Width(), Height()) < 1 || std::max(Width(), Height()) > Texture::maxSide || settings.layers < 0 ||
        settings.layers > maxLayers) {
        throw ArgumentError("A texture cannot have that size");
    }
}

TexturePtr Texture::FromBitmap(const Bitmap& bitmap, TextureSettings textureSettings) {
    textureSettings.width = bitmap.width;
    textureSettings.height = bitmap.height;
    textureSettings.format = TextureFormat::Rgba8;
    auto texture = std::make_shared<Texture>(textureSettings);
    texture->SetPixels(bitmap.pixels);
    return texture;
}

TexturePtr Texture::Solid(Color32 color) {
    return FromBitmap(Bitmap(1, 1, color));
}

std::size_t Texture::RowBytes() const {
    return Size(Width()) * BytesPerPixel(settings.format);
}

void Texture::SetRegion(int x, int y, int width, int height, std::span<const std::byte> data, int layer) {
    // Settings with 0 layers still have one image to write, layer 0.
    const int layerCount = std::max(settings.layers, 1);
    // Subtracting x from the width, not adding it to the region's, avoids int overflow; negative
    // values are ruled out first.
    if (std::min({x, y, width, height, layer}) < 0 || width > Width() - x || height > Height() - y ||
        layer >= layerCount) {
        throw IndexOutOfRangeError("The region lies outside the texture");
    }
    const std::size_t pixelBytes = BytesPerPixel(settings.format);
    const std::size_t regionRowBytes = Size(width) * pixelBytes;
    // Rows must be packed without padding: a 2 by 3 Rgba8 region takes exactly 24 bytes.
    if (data.size() != regionRowBytes * Size(height))
        throw ArgumentError("The pixel data does not match the region");
    if (onDevice) {
        // The bytes are copied, so the caller's data need not outlive the call.
        regions.push_back({x, y, width, height, layer, {data.begin(), data.end()}});
        return;
    }

    // Room for all layers is made at the first write, even if that covers a single pixel.
    pixels.resize(RowBytes() * Size(Height()) * Size(layerCount));
    for (int row = 0; row < height; ++row) {
        // In a 4 by 4 Rgba8 texture, x 1, y 2 on layer 1 starts at (4 + 2) * 16 + 4 = byte 100.
        std::ranges::copy(data.subspan(Size(row) * regionRowBytes, regionRowBytes),
                          pixels.data() + Size(layer * Height() + y + row) * RowBytes() + Size(x) * pixelBytes);
    }
    // Equal ends mean that nothing is stale, so the range then starts at y. It has no holes:
    // writing rows 2 and 6 marks 2 up to 7, the end excluded.
    staleBegin = staleBegin == staleEnd ? y : std::min(staleBegin, y);
    staleEnd = std::max(staleEnd, y + height);
}

void Texture::SetPixels(std::span<const Color32> colors, int layer) {
    if (settings.format != TextureFormat::Rgba8)
        throw ArgumentError("Only an Rgba8 texture takes colours");
    SetRegion(0, 0, Width(), Height(), std::as_bytes(colors), layer);
}

} // namespace tolvaris
