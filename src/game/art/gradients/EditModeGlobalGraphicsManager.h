#pragma once

#include "game/art/gradients/GradientPack.h"
#include "game/art/gradients/ZoneMaterialOverride.h"

namespace tolvaris {

class SceneManager;

/// The look that a zone's root asks for. Either may be null.
class IZoneGraphics {
public:
    virtual ~IZoneGraphics() = default;

    virtual GradientPackPtr Gradients() const = 0;
    virtual std::shared_ptr<const ZoneMaterialOverride> MaterialOverride() const = 0;
};

/// The open zone's graphics values, for authoring tools that run without the game.
struct EditModeGlobalGraphicsManager {
    GradientPackPtr gradientPack;
    GradientPackPtr defaultGradientPack;
    TexturePtr pathTexture;
    TexturePtr pathNormalArray;
    TexturePtr pathGradients;
    Vec4 pathMinMaxArea{0};

    /// Reads the first zone of the loaded scenes. It sets no shader value.
    void ApplyGraphicsStuff(const SceneManager& scenes);
};

} // namespace tolvaris
