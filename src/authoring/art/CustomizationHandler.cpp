/*
 * Merges the layers of a character's active options into one colour and one normal texture.
 * Creation lists the options by slot. Applying them lets each option update its objects and add
 * its layer, paints the layers over the base textures by rising priority, bakes both results and
 * sets them on the renderers.
 */
#include "authoring/art/CustomizationHandler.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace tolvaris {

void CustomizationHandler::FindCustomizations() {
    customizationOptions.clear();
    // Inactive ones count too, because collecting switches options on and off, and one that is off
    // now must still be found.
    for (const auto& option : Object().GetComponentsInChildren<CustomizationOption>(Inactive::Include))
        customizationOptions[option->slot].push_back(option);
}

CustomizationBakeStack CustomizationHandler::CollectCustomizations() {
    CustomizationBakeStack stack;
    for (const auto& [slot, options] : customizationOptions)
        for (const Ref<CustomizationOption>& option : options)
            if (!option->IsDestroyed())
                option->OnCollectCustomizations(stack);
    // This sort is not stable, so layers that overlap need different priorities for a fixed order.
    std::ranges::sort(stack.entries, {}, &CustomizationBakeEntry::priority);
    return stack;
}

void CustomizationHandler::ApplyCustomizations() {
    // Checked before options are switched and old textures dropped, so a refused call changes
    // nothing.
    if (!apparelMergeMaterial || textureSize < 1)
        throw InvalidOperationError(Object().Path() + " needs a merge material and a texture size.");
    const CustomizationBakeStack stack = CollectCustomizations();
    ClearExistingTexture(generatedTexture);
    ClearExistingTexture(generatedNormalTexture);

    GraphicsDevice& device = Scenes().System<RenderSystem>().Device();
    Texture colors({.width = textureSize, .height = textureSize});
    Texture normals(colors.Settings());
    device.Blit(bodyBaseTexture, colors);
    device.Blit(bodyBaseNormalTexture, normals);

    ShaderValues& globals = device.Globals();
    for (const CustomizationBakeEntry& entry : stack.entries) {
        // Global values outlast a blit, so each is set for every entry, even to null; otherwise
        // the previous entry's texture would remain.
        globals.SetTexture("_MaskTex", entry.valueTexture);
        globals.SetTexture("_GradientTex", entry.gradient ? entry.gradient->bakedTexture : nullptr);
        globals.SetInt("_UseGradient", entry.gradient ? 1 : 0);
        if (entry.valueTexture)
            device.Blit(entry.valueTexture, colors, *apparelMergeMaterial);
        // The gradient is for the colours only. Without this, the normals would be painted with
        // the flag that the colour blit used.
        globals.SetInt("_UseGradient", 0);
        if (entry.normalTexture)
            device.Blit(entry.normalTexture, normals, *apparelMergeMaterial);
    }

    generatedTexture = BakeTexture(colors, textureSize);
    generatedNormalTexture = BakeTexture(normals, textureSize);
    for (const Ref<Renderer>& renderer : renderers) {
        renderer->Overrides().SetTexture("_MainTex", generatedTexture);
        renderer->Overrides().SetTexture("_NormalMap", generatedNormalTexture);
    }
}

TexturePtr CustomizationHandler::BakeTexture(const Texture& renderTarget, int size) const {
    Bitmap pixels = Scenes().System<RenderSystem>().Device().ReadBack(renderTarget);
    if (pixels.width != size || pixels.height != size) {
        // Crops a target of another size from pixel (0, 0): with a size of 512, a target of 1024
        // by 1024 gives its pixels 0 to 511 each way.
        const Bitmap whole = std::exchange(pixels, Bitmap(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                pixels.At(x, y) = whole.At(x, y);
    }
    const TexturePtr texture = Texture::FromBitmap(pixels, {.mipmaps = true});
    texture->name = "Customization " + Name();
    return texture;
}

} // namespace tolvaris
