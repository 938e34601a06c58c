#pragma once

#include "engine/scene/Component.h"
#include "game/art/gradients/GradientBaker.h"
#include "game/art/gradients/ZoneMaterialOverride.h"

namespace tolvaris {

/// Publishes the current zone's gradients and path textures, and the heroes' gradients, to every shader. It survives
/// scene unloads.
class GlobalGraphicsManager final : public Component {
public:
    const GradientPackPtr& CurrentGradientPack() const { return internalGradientPack; }
    /// Bakes the pack. Null selects the default one.
    void SetGradientPack(GradientPackPtr pack);
    /// Takes over the four path values. With null the previous ones stay.
    void SetPaths(const ZoneMaterialOverride* zone);

    TexturePtr pathTexture;
    TexturePtr mergedPathGradientMaps;
    TexturePtr pathNormalsArray;
    Vec4 minMaxArea{0};

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    void Bake(const GradientPackPtr& pack) const;

    GradientPackPtr defaultGradientPack;
    GradientPackPtr internalGradientPack;
    GradientPackPtr heroGradientPack;
    int gradientTextureWidth = GradientBaker::usualTextureWidth;
    SCENE_MEMBERS(GlobalGraphicsManager, Component, defaultGradientPack, internalGradientPack, heroGradientPack,
                  gradientTextureWidth)
};

} // namespace tolvaris
