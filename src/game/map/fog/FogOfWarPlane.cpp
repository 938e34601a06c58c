#include "game/map/fog/FogOfWarPlane.h"

#include "engine/render/Renderer.h"

namespace tolvaris {
namespace {

/// How long the fog takes to thin at the start of a peek, and to close at its end.
constexpr float peekOpening = 0.3f, peekClosing = 0.6f;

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
    values.SetTexture("_PeekAreaDistTex", peekMask);
    values.SetFloat("_PeekAmount", peekMask ? peekAmount : 0);
}

void FogOfWarPlane::Peek(TexturePtr areaMask, float seconds) {
    peekMask = std::move(areaMask);
    peekTimer = 0;
    peekLength = std::max(seconds, peekOpening + peekClosing);
    peekAmount = 0;
    ApplySettings();
}

void FogOfWarPlane::OnDisabled() {
    // The map was left: the place is no longer being pointed out.
    if (std::exchange(peekMask, nullptr))
        ApplySettings();
}

void FogOfWarPlane::OnUpdate() {
    UpdateReveal();
    UpdatePeek();
}

void FogOfWarPlane::UpdatePeek() {
    if (!peekMask)
        return;
    // In real time, as the flashes that point the place out.
    peekTimer += UnscaledDeltaTime();
    peekAmount = std::min(Clamp01(peekTimer / peekOpening), Clamp01((peekLength - peekTimer) / peekClosing));
    if (peekTimer >= peekLength)
        peekMask = nullptr;
    ApplySettings();
}

void FogOfWarPlane::UpdateReveal() {
    if (!activeReveal || revealTimer >= endRevealTime)
        return;
    revealTimer += DeltaTime();
    revealProgress = EaseInOutCircular(Clamp01(revealTimer / endRevealTime));
    if (revealTimer >= endRevealTime && postRevealMask)
        SetRevealMask(std::exchange(postRevealMask, nullptr));
    ApplySettings();
}

} // namespace tolvaris
