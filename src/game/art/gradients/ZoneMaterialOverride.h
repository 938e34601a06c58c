#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/NamedAsset.h"

namespace tolvaris {

class RenderSystem;

/// The textures of a zone's four kinds of path. The defaults stand in for those that are not set.
struct PathData {
    TexturePtr defaultPathTexture, defaultPathNormalMap;
    TexturePtr path0Texture, path0NormalMap;
    TexturePtr path1Texture, path1NormalMap;
    TexturePtr path2Texture, path2NormalMap;
    TexturePtr path3Texture, path3NormalMap;
};
BOOST_DESCRIBE_STRUCT(PathData, (),
                      (defaultPathTexture, defaultPathNormalMap, path0Texture, path0NormalMap, path1Texture,
                       path1NormalMap, path2Texture, path2NormalMap, path3Texture, path3NormalMap))

/// A zone's path textures, and the rectangle of the ground that they cover.
struct ZoneMaterialOverride : NamedAsset {
    Vec2 textureWorldAreaMin{0};
    Vec2 textureWorldAreaMax{1};
    TexturePtr effectsTexture;
    TexturePtr mergedGradientTexture;
    TexturePtr normalsArray;
    int pathGradientTextureSize = 512;
    PathData pathAttributes;

    Vec4 MinMaxArea() const { return {textureWorldAreaMin, textureWorldAreaMax}; }
    /// Makes `mergedGradientTexture` and `normalsArray` from `pathAttributes`.
    void Bake(RenderSystem& rendering);
};
BOOST_DESCRIBE_STRUCT(ZoneMaterialOverride, (NamedAsset),
                      (textureWorldAreaMin, textureWorldAreaMax, effectsTexture, mergedGradientTexture,
                       pathGradientTextureSize, pathAttributes))

} // namespace tolvaris
