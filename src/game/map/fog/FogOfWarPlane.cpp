#include "game/map/fog/FogOfWarPlane.h"

#include "engine/render/Renderer.h"

namespace tolvaris {
namespace {

float EaseInOutCircular(float t) {
    const float fromEnd = 2 * std::min(t, 1 - t);
    const float half = (1 - std::sqrt(1 - fromEnd * fromEnd)) / 2;
    return t < 0.5f ? half : 1 - half;
}

} // namespace

void FogOfWarPlane::SetRevealMask(TexturePtr newMask) {
    mask = std::move(newMask);
    revealProgress = notRevealing;
}

void FogOfWarPlane::SetActiveRevealTexture(TexturePtr newActiveReveal) {
    activeReveal = std::move(newActiveReveal);
    revealProgress = 0;
    revealTimer = 0;
}

void FogOfWarPlane::ApplySettings() {
    ShaderValues& values = meshRenderer->Overrides();
    values.SetTexture("_DistTex", mask);
    values.SetTexture("_RevealAreaDistTex", activeReveal);
    values.SetFloat("_RevealStartTime", revealProgress);
    values.SetInt("_IsEmpty", anyRevealed ? 0 : 1);
}

void FogOfWarPlane::OnUpdate() {
    if (!activeReveal || revealTimer >= endRevealTime)
        return;
    revealTimer += DeltaTime();
    revealProgress = EaseInOutCircular(Clamp01(revealTimer / endRevealTime));
    if (revealTimer >= endRevealTime && postRevealMask)
        SetRevealMask(std::exchange(postRevealMask, nullptr));
    ApplySettings();
}

} // namespace tolvaris
