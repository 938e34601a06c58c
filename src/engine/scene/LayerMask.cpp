/*
 * Reads a set of layers from text, refusing the whole text if one word is not a layer.
 */
#include "engine/scene/LayerMask.h"

#include "core/Text.h"

namespace tolvaris {

std::optional<LayerMask> LayerMask::Parse(std::string_view text) {
    if (text == "all")
        return All();
    // "0 3" gives 1 | 8 = 9.
    LayerMask mask{0};
    for (const std::string_view word : SplitWords(text)) {
        const auto layer = ParseNumber<int>(word);
        if (!layer || *layer < 0 || *layer >= layerCount)
            return std::nullopt;
        mask = mask | Of(*layer);
    }
    return mask;
}

} // namespace tolvaris
