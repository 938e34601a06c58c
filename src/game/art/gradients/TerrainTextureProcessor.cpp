/*
 * Combines several textures into one on the graphics device, either as the four channels of a
 * single picture or as the layers of an array. The merge draws with a material and is read back
 * into a bitmap, while the array is filled one layer at a time. The merge leaves its inputs set
 * among the global shader values.
 */
#include "game/art/gradients/TerrainTextureProcessor.h"

#include "engine/render/RenderSystem.h"

#include <fmt/format.h>

namespace tolvaris {

TexturePtr TerrainTextureProcessor::CreateMergedGradientTextures(RenderSystem& rendering,
                                                                 std::span<const TexturePtr> textures, int width,
                                                                 int height) {
    constexpr std::size_t channels = 4;
    const MaterialPtr processMaterial = rendering.Library().FindMaterial("TerrainTextureProcessorMaterial");
    if (!processMaterial)
        throw FileError("The material TerrainTextureProcessorMaterial is missing.");
    // All four names are set even when fewer textures came: with two, _Texture2 and _Texture3
    // become null instead of keeping what an earlier call left there. A fifth texture is ignored.
    for (std::size_t i = 0; i < channels; ++i)
        rendering.Globals().SetTexture(fmt::format("_Texture{}", i), i < textures.size() ? textures[i] : nullptr);
    rendering.Globals().SetInt("_ProcessMode", 0);

    Texture target({.width = width, .height = height});
    rendering.Device().Blit(nullptr, target, *processMaterial);
    const TexturePtr merged = Texture::FromBitmap(rendering.Device().ReadBack(target));
    merged->name = "TerrainTexture";
    return merged;
}

TexturePtr TerrainTextureProcessor::CreateTexure2DArray(RenderSystem& rendering, std::span<const TexturePtr> textures) {
    if (textures.empty() || !textures.front())
        throw ArgumentError("A texture array needs its first texture.");
    TextureSettings settings = textures.front()->Settings();
    // Null textures count too: four with the third missing still give four layers, so the last one
    // stays at index 3.
    settings.layers = static_cast<int>(textures.size());
    const auto array = std::make_shared<Texture>(settings, "Terrain Array");
    for (int layer = 0; layer < settings.layers; ++layer)
        if (const TexturePtr& texture = At(textures, layer))
            rendering.Device().CopyToLayer(texture, *array, layer);
    return array;
}

TexturePtr TerrainTextureProcessor::CreateNormalsTextureArray(RenderSystem& rendering,
                                                              std::span<const TexturePtr> textures) {
    return CreateTexure2DArray(rendering, textures);
}

} // namespace tolvaris
