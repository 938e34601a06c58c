#pragma once

#include "engine/render/Texture.h"

namespace tolvaris {

class RenderSystem;

/// Packs the textures of a zone's paths for its shaders.
namespace TerrainTextureProcessor {

/// Puts the brightness of the first four textures into red, green, blue and alpha.
TexturePtr CreateMergedGradientTextures(RenderSystem& rendering, std::span<const TexturePtr> textures, int width,
                                        int height);
/// A layer for each texture, all like the first, which must be there. A missing one leaves its layer empty.
TexturePtr CreateTexure2DArray(RenderSystem& rendering, std::span<const TexturePtr> textures);
TexturePtr CreateNormalsTextureArray(RenderSystem& rendering, std::span<const TexturePtr> textures);

} // namespace TerrainTextureProcessor

} // namespace tolvaris
