#pragma once

#include "authoring/art/CustomizationOption.h"
#include "engine/render/Renderer.h"

#include <map>

namespace tolvaris {

/// Paints the active options below its object over a body's base textures, and hands the result to its renderers.
class CustomizationHandler final : public Component {
public:
    std::map<OptionSlot, std::vector<Ref<CustomizationOption>>> customizationOptions;

    /// Lists the options anew, active or not. Runs on creation.
    void FindCustomizations();
    /// Lets every option take effect; the layers come by rising priority.
    CustomizationBakeStack CollectCustomizations();
    /// Sets the renderers' `_MainTex` and `_NormalMap`. Needs a merge material and a positive size.
    void ApplyCustomizations();

    /// Reads back the bottom left `size` by `size` pixels of a target.
    TexturePtr BakeTexture(const Texture& renderTarget, int size) const;
    static void ClearExistingTexture(TexturePtr& texture) { texture.reset(); }

private:
    void OnCreated() override { FindCustomizations(); }

    std::vector<Ref<Renderer>> renderers;
    MaterialPtr apparelMergeMaterial;
    TexturePtr bodyBaseTexture;
    TexturePtr bodyBaseNormalTexture;
    int textureSize = 1024;
    SCENE_MEMBERS(CustomizationHandler, Component, renderers, apparelMergeMaterial, bodyBaseTexture,
                  bodyBaseNormalTexture, textureSize)

    TexturePtr generatedTexture;
    TexturePtr generatedNormalTexture;
};

} // namespace tolvaris
