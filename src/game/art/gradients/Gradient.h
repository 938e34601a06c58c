#pragma once

#include "engine/render/Bitmap.h"

#include <optional>
#include <span>
#include <vector>

namespace tolvaris {

/// Colours, with their opacity, along a line from 0 to 1. Without keys it is white.
class Gradient {
public:
    /// Reads "0: #301008; 0.5: #c04030; 1: #ffd070". The places must rise.
    static std::optional<Gradient> Parse(std::string_view text);

    Color Evaluate(float place) const;
    /// Gives each pixel the colour at its centre.
    void Sample(std::span<Color32> pixels) const;

private:
    struct Key {
        float place = 0;
        Color color;
    };

    std::vector<Key> keys;
};

} // namespace tolvaris
