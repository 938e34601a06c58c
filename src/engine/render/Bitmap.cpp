/*
 * Converts colours between floats and bytes, and bitmaps to and from PNG through stb. Both PNG
 * directions pass through `CopyUpsideDown`, because a bitmap keeps its bottom row first; dropping
 * it from one of them would flip pictures on a round trip.
 */
#include "engine/render/Bitmap.h"

#include "core/Errors.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace tolvaris {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255. Negative values and
// NaN fail the comparison and become 0.
std::uint8_t ToByte(float channel) {
    return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
}

// Row by row: in a bitmap 4 wide, x = 1 and y = 2 give 9. Widening before the multiplication keeps
// large bitmaps from overflowing an int.
std::size_t IndexOf(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height)
        throw IndexOutOfRangeError("The pixel lies outside the bitmap");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + static_cast<std::size_t>(x);
}

/// Image files store the top row first.
void CopyUpsideDown(const void* from, void* to, int width, int height) {
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{width} * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<char*>(to) + y * rowBytes, static_cast<const char*>(from) + (height - 1 - y) * rowBytes,
                    static_cast<std::size_t>(rowBytes));
    }
}

} // namespace

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// `pixels` is declared after `width` and `height`, so it is sized from their clamped values; a
// negative size gives an empty bitmap.
Bitmap::Bitmap(int columns, int rows, Color32 fill)
    : width(std::max(columns, 0)), height(std::max(rows, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Color32& Bitmap::At(int x, int y) {
    return pixels[IndexOf(*this, x, y)];
}

Color32 Bitmap::At(int x, int y) const {
    return pixels[IndexOf(*this, x, y)];
}

Bitmap Bitmap::FromPng(std::string_view bytes) {
    // stb takes the length as an int, hence the upper bound.
    if (!bytes.starts_with("\x89PNG") || bytes.size() > INT_MAX)
        throw FormatError("Not a PNG file");
    int columns = 0;
    int rows = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, which matches the layout of `Color32`.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &columns,
                              &rows, &channels, 4),
        stbi_image_free);
    if (!decoded)
        throw FormatError("Damaged PNG file");
    Bitmap bitmap(columns, rows);
    CopyUpsideDown(decoded.get(), bitmap.pixels.data(), columns, rows);
    return bitmap;
}

std::string Bitmap::ToPng() const {
    std::vector<Color32> topDown(pixels.size());
    CopyUpsideDown(pixels.data(), topDown.data(), width, height);
    std::string bytes;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (pixels.empty() || stbi_write_png_to_func(append, &bytes, width, height, 4, topDown.data(), 0) == 0)
        throw FormatError("Could not encode the bitmap as PNG");
    return bytes;
}

} // namespace tolvaris
