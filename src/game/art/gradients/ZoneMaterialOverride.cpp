/*
 * Builds a zone's path textures from its attributes, and reads a zone from a scene value. Baking
 * fills the gaps with the defaults, then has TerrainTextureProcessor merge the colours into one
 * texture and stack the normal maps into an array. Reading goes through a member list that is
 * built once and shared by later calls.
 */
#include "game/art/gradients/ZoneMaterialOverride.h"

#include "engine/scene/SceneBinding.h"
#include "game/art/gradients/TerrainTextureProcessor.h"

#include <algorithm>

namespace tolvaris {

void ZoneMaterialOverride::Bake(RenderSystem& rendering) {
    const PathData& paths = pathAttributes;
    static_assert(pathKinds == 4);
    std::array colors{paths.path0Texture, paths.path1Texture, paths.path2Texture, paths.path3Texture};
    // Works on copies of the pointers, so pathAttributes keeps its gaps.
    std::ranges::replace(colors, TexturePtr(), paths.defaultPathTexture);
    mergedGradientTexture = TerrainTextureProcessor::CreateMergedGradientTextures(
        rendering, colors, pathGradientTextureSize, pathGradientTextureSize);
    mergedGradientTexture->name = "Merged Gradients";

    std::array normals{paths.path0NormalMap, paths.path1NormalMap, paths.path2NormalMap, paths.path3NormalMap};
    // Kind 0 lends the array its settings, so without its own normal map or a default the next
    // call throws.
    std::ranges::replace(normals, TexturePtr(), paths.defaultPathNormalMap);
    normalsArray = TerrainTextureProcessor::CreateNormalsTextureArray(rendering, normals);
    normalsArray->name = "Normals Array";
}

void ReadSceneValue(const SceneValue& value, ZoneMaterialOverride& target) {
    static const std::vector<SceneMember> members = [] {
        const SceneMembers described = detail::MembersOf<ZoneMaterialOverride>();
        std::vector<SceneMember> list(described.begin(), described.end());
        // This member has its own reader because the number of layers must be passed along.
        list.push_back({"normalsArray",
                        [](const SceneValue& member, void* owner) {
                            static_cast<ZoneMaterialOverride*>(owner)->normalsArray =
                                ReadTextureArray(member, ZoneMaterialOverride::pathKinds);
                        },
                        nullptr});
        return list;
    }();
    value.ReadRecord(&target, members);
}

} // namespace tolvaris
