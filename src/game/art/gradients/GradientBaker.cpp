/*
 * Turns gradients into texture arrays, one gradient a layer, by sampling each into a reused row of
 * pixels. Bake always makes a new texture, while BakePack refills the pack's own.
 */
#include "game/art/gradients/GradientBaker.h"

namespace tolvaris {
namespace {

// At least one pixel and one layer, so an empty list or pack still gets a valid size.
TextureSettings ArraySettings(int width, int layers) {
    return {.width = std::max(width, 1), .layers = std::max(layers, 1)};
}

} // namespace

TexturePtr GradientBaker::Bake(std::span<const Gradient> gradients, int textureWidth) {
    const auto array = std::make_shared<Texture>(ArraySettings(textureWidth, static_cast<int>(gradients.size())));
    std::vector<Color32> row(static_cast<std::size_t>(array->Width()));
    for (int layer = 0; const Gradient& gradient : gradients) {
        gradient.Sample(row);
        array->SetPixels(row, layer++);
    }
    return array;
}

void GradientBaker::BakePack(const GradientPack& pack, int textureWidth) {
    const TextureSettings wanted = ArraySettings(textureWidth, pack.GetGradientCount());
    // A reference into the pack, so assigning it below stores the new texture there. While the
    // size fits, holders of the old pointer see the new pixels.
    TexturePtr& array = pack.bakedArray;
    if (!array || array->Width() != wanted.width || array->Settings().layers != wanted.layers)
        array = std::make_shared<Texture>(wanted, pack.assetName);

    std::vector<Color32> row(static_cast<std::size_t>(wanted.width));
    for (int layer = 0; layer < wanted.layers; ++layer) {
        // The pack looks in its parents too, so a layer is skipped only if none of them fills the
        // slot.
        if (const GradientObjectPtr gradient = pack.GetGradient(layer)) {
            gradient->storedGradient.Sample(row);
            array->SetPixels(row, layer);
        }
    }
}

} // namespace tolvaris
