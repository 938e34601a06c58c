#pragma once

#include "engine/render/Material.h"
#include "game/art/gradients/GradientPack.h"

namespace tolvaris {

class GraphicsDevice;

/// Paints layers over each other into a body's three maps.
class HeroVisualsTextures {
public:
    /// Each is null when no layer painted into it.
    TexturePtr bodyTexture;
    TexturePtr bodyNormal;
    TexturePtr bodyEffects;

    /// The material's shader is told the pass as `_Pass`: 0 for colour, 1 for normals and 2 for effects. The normals
    /// and the effects have only a red channel: the normals' tilt and the effects' strength.
    void BeginModification(GraphicsDevice& graphics, int textureSize, const Material& blitMaterial);
    /// Any of the layers, and the gradient, may be null.
    void Blit(const TexturePtr& texture, const TexturePtr& normal, const TexturePtr& effects, bool effectsUseMask,
              const GradientObject* gradient);
    void EndModification();

private:
    enum Pass { ColorPass, NormalPass, EffectsPass };

    void Paint(const TexturePtr& layer, Pass pass);

    GraphicsDevice* device = nullptr;
    int size = 0;
    Material material;
    /// By pass; each is made by its first layer.
    std::array<TexturePtr, 3> targets;
};

} // namespace tolvaris
