#include "game/art/gradients/ZoneMaterialOverride.h"

#include "game/art/gradients/TerrainTextureProcessor.h"

#include <algorithm>

namespace tolvaris {

void ZoneMaterialOverride::Bake(RenderSystem& rendering) {
    const PathData& paths = pathAttributes;
    std::array colors{paths.path0Texture, paths.path1Texture, paths.path2Texture, paths.path3Texture};
    std::ranges::replace(colors, TexturePtr(), paths.defaultPathTexture);
    mergedGradientTexture = TerrainTextureProcessor::CreateMergedGradientTextures(
        rendering, colors, pathGradientTextureSize, pathGradientTextureSize);
    mergedGradientTexture->name = "Merged Gradients";

    std::array normals{paths.path0NormalMap, paths.path1NormalMap, paths.path2NormalMap, paths.path3NormalMap};
    std::ranges::replace(normals, TexturePtr(), paths.defaultPathNormalMap);
    normalsArray = TerrainTextureProcessor::CreateNormalsTextureArray(rendering, normals);
    normalsArray->name = "Normals Array";
}

} // namespace tolvaris
