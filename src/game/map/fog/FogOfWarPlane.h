#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Renderer;

/// The fog over one zone. Its masks are the baker's fields; a change shows with the next ApplySettings.
class FogOfWarPlane final : public Component {
public:
    std::int64_t ZoneId() const { return zoneId; }
    /// How long a reveal takes to dissolve the fog over its area.
    float RevealSeconds() const { return endRevealTime; }

    /// Where there is no fog.
    void SetRevealMask(TexturePtr newMask);
    /// Becomes the mask when the running reveal ends.
    void SetPostRevealMask(TexturePtr newPostRevealMask) { postRevealMask = std::move(newPostRevealMask); }
    /// Starts to dissolve the fog of this area.
    void SetActiveRevealTexture(TexturePtr newActiveReveal);
    void SetAnyRevealed(bool value) { anyRevealed = value; }
    /// Thins the fog over one undiscovered area for a while, so that a place pointed out there is seen through it; the
    /// fog closes again as before. A later peek takes its place.
    void Peek(TexturePtr areaMask, float seconds);
    void ApplySettings();

private:
    static constexpr float notRevealing = -1;

    void OnStarted() override { ApplySettings(); }
    void OnDisabled() override;
    void OnUpdate() override;
    void UpdateReveal();
    void UpdatePeek();

    std::int64_t zoneId = 0;
    Ref<Renderer> meshRenderer;
    float endRevealTime = 1;
    SCENE_MEMBERS(FogOfWarPlane, Component, zoneId, meshRenderer, endRevealTime)

    TexturePtr mask, postRevealMask, activeReveal;
    float revealTimer = 0;
    float revealProgress = notRevealing;
    bool anyRevealed = false;
    TexturePtr peekMask;
    float peekTimer = 0;
    float peekLength = 0;
    /// From 0, fog as ever, to 1, as thin as a peek makes it.
    float peekAmount = 0;
};

} // namespace tolvaris
