/*
 * Paints a body's colour, normal and effects maps layer by layer on the graphics device.
 * BeginModification starts afresh, each Blit adds up to three layers, and EndModification hands
 * the results to the public members. A target is created by its first layer and drawn over by
 * later ones.
 */
#include "game/art/heroes/HeroVisualsTextures.h"

#include "core/Errors.h"
#include "engine/render/GraphicsDevice.h"

namespace tolvaris {

void HeroVisualsTextures::BeginModification(GraphicsDevice& graphics, int textureSize, const Material& blitMaterial) {
    device = &graphics;
    size = textureSize;
    // A copy, so that setting _Pass does not change the caller's material.
    material = blitMaterial;
    // New textures are made each time, so maps still in use from the last round are not painted
    // over.
    targets = {};
    bodyTexture = bodyNormal = bodyEffects = nullptr;
}

void HeroVisualsTextures::Blit(const TexturePtr& texture, const TexturePtr& normal, const TexturePtr& effects,
                               bool effectsUseMask, const GradientObject* gradient) {
    if (!device)
        throw InvalidOperationError("No modification of the body's maps has begun.");
    ShaderValues& globals = device->Globals();
    // The colour layer stays set as the mask through all three passes.
    globals.SetTexture("_MaskTex", texture);
    // Null clears the gradient of the layer before.
    globals.SetTexture("_GradientTex", gradient ? gradient->BakeOrGetTexture() : nullptr);
    globals.SetInt("_UseGradient", gradient != nullptr);
    Paint(texture, ColorPass);
    Paint(normal, NormalPass);
    globals.SetInt("_WriteChannel", 0);
    globals.SetInt("_EffectsUseMask", effectsUseMask);
    Paint(effects, EffectsPass);
}

void HeroVisualsTextures::EndModification() {
    // Moving empties the targets, and clearing the device makes a later Blit throw until the next
    // BeginModification.
    bodyTexture = std::move(targets[ColorPass]);
    bodyNormal = std::move(targets[NormalPass]);
    bodyEffects = std::move(targets[EffectsPass]);
    device = nullptr;
}

void HeroVisualsTextures::Paint(const TexturePtr& layer, Pass pass) {
    // A missing layer leaves the map as it was, or null if nothing has been painted yet.
    if (!layer)
        return;
    // Indexed by pass, so the order must match the enum.
    constexpr std::array names{"Hero Body", "Hero Normal", "Hero Effects"};
    // The body reads one channel of the normals and of the effects, which the material writes into red.
    const TextureFormat format = pass == ColorPass ? TextureFormat::Rgba8 : TextureFormat::R8;
    TexturePtr& target = targets[pass];
    if (!target)
        target = std::make_shared<Texture>(
            TextureSettings{.width = size, .height = size, .format = format, .mipmaps = true}, names[pass]);
    material.values.SetInt("_Pass", pass);
    device->Blit(layer, *target, material);
}

} // namespace tolvaris
