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
///
/// In a file, `normalsArray` names the PNG that the baker writes: a layer for each kind of path, one below the other,
/// kind 0 at the top.
struct ZoneMaterialOverride : NamedAsset {
    /// The kinds of path, each with its texture, its normal map and its layer of `normalsArray`.
    static constexpr int pathKinds = 4;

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
/// Reads the described members and `normalsArray`, which is an array.
void ReadSceneValue(const SceneValue& value, ZoneMaterialOverride& target);

} // namespace tolvaris
