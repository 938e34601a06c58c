/*
 * Keeps the chosen gradient packs and path textures and writes them to the global shader values on
 * every update. The setters only change fields and bake, so a change reaches the shaders at the
 * next OnUpdate.
 */
#include "game/art/gradients/GlobalGraphicsManager.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void GlobalGraphicsManager::SetGradientPack(GradientPackPtr pack) {
    // The default pack may itself be unset; then nothing is baked and OnUpdate publishes a null
    // array.
    internalGradientPack = pack ? std::move(pack) : defaultGradientPack;
    Bake(internalGradientPack);
}

void GlobalGraphicsManager::SetPaths(const ZoneMaterialOverride* zone) {
    if (!zone)
        return;
    pathTexture = zone->effectsTexture;
    pathNormalsArray = zone->normalsArray;
    mergedPathGradientMaps = zone->mergedGradientTexture;
    minMaxArea = zone->MinMaxArea();
}

void GlobalGraphicsManager::OnCreated() {
    // Keeps the whole object, so its other components survive unloads too.
    Scenes().KeepAcrossUnloads(Object());
}

void GlobalGraphicsManager::OnStarted() {
    // Packs set in the scene file never pass through SetGradientPack, so they are baked here.
    Bake(internalGradientPack);
    Bake(heroGradientPack);
}

void GlobalGraphicsManager::OnUpdate() {
    ShaderValues& globals = Scenes().System<RenderSystem>().Globals();
    // The array is read from the pack each time because BakePack may replace it with a new one
    // when the size changes.
    globals.SetTexture("_GradientTextureArray", internalGradientPack ? internalGradientPack->bakedArray : nullptr);
    globals.SetTexture("_HeroGradientArray", heroGradientPack ? heroGradientPack->bakedArray : nullptr);
    // No texture samples as plain white.
    globals.SetTexture("_GlobalPathTexture", pathTexture);
    globals.SetTexture("_GlobalPathNormals", pathNormalsArray);
    globals.SetTexture("_GlobalPathGradientTextures", mergedPathGradientMaps);
    globals.SetVector("_GlobalMinMaxArea", minMaxArea);
}

void GlobalGraphicsManager::Bake(const GradientPackPtr& pack) const {
    if (pack)
        GradientBaker::BakePack(*pack, gradientTextureWidth);
}

} // namespace tolvaris
