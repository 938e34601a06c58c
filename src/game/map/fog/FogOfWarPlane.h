#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Renderer;

/// The fog over one zone. Its masks are the baker's fields; a change shows with the next ApplySettings.
class FogOfWarPlane final : public Component {
public:
    std::int64_t ZoneId() const { return zoneId; }

    /// Where there is no fog.
    void SetRevealMask(TexturePtr newMask);
    /// Becomes the mask when the running reveal ends.
    void SetPostRevealMask(TexturePtr newPostRevealMask) { postRevealMask = std::move(newPostRevealMask); }
    /// Starts to dissolve the fog of this area.
    void SetActiveRevealTexture(TexturePtr newActiveReveal);
    void SetAnyRevealed(bool value) { anyRevealed = value; }
    void ApplySettings();

private:
    static constexpr float notRevealing = -1;

    void OnStarted() override { ApplySettings(); }
    void OnUpdate() override;

    std::int64_t zoneId = 0;
    Ref<Renderer> meshRenderer;
    float endRevealTime = 1;
    SCENE_MEMBERS(FogOfWarPlane, Component, zoneId, meshRenderer, endRevealTime)

    TexturePtr mask, postRevealMask, activeReveal;
    float revealTimer = 0;
    float revealProgress = notRevealing;
    bool anyRevealed = false;
};

} // namespace tolvaris
