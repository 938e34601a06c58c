#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris {

/// A colour as textures and vertices store it.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;
};

/// Clamps each channel to 0..1.
Color32 ToColor32(const Color& color);
Color ToColor(Color32 color);

/// Pixels in main memory, the bottom row first, as on the screen and in textures.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Bitmap() = default;
    Bitmap(int columns, int rows, Color32 fill = {0, 0, 0, 0});

    /// Throws for a pixel outside the bitmap.
    Color32& At(int x, int y);
    Color32 At(int x, int y) const;

    /// Throws `FormatError` for anything but a sound PNG file.
    static Bitmap FromPng(std::string_view bytes);
    std::string ToPng() const;
};

} // namespace tolvaris
