/*
 * Drives the section's shader through value overrides on a mesh renderer found in its object's
 * hierarchy; without a renderer no value is sent.
 */
#include "authoring/wheel/WheelSection.h"

#include "core/Waits.h"
#include "engine/anim/Ease.h"
#include "engine/render/MeshRenderer.h"

namespace tolvaris {

void WheelSection::Configure(float adjustedAngle, Color sliceColor) {
    MeshRenderer* const renderer = Object().GetComponentInChildren<MeshRenderer>();
    if (!renderer)
        return;
    renderer->SetMaterial(adjustMaterial);
    ShaderValues& values = renderer->Overrides();
    values.SetColor("_BaseColor", sliceColor);
    values.SetFloat("_CurrentAngle", angle);
    values.SetFloat("_TargetAngle", adjustedAngle);
}

void WheelSection::SetOnCooldown(bool on) {
    // The fade starts from the value of the old state, so setting the same state again fades from
    // 1 to 1 or from 0 to 0. It is not awaited.
    Ignore(FadeCooldown(std::exchange(onCooldown, on) ? 1 : 0, on ? 1 : 0));
}

Task<> WheelSection::FadeCooldown(float from, float to) {
    constexpr int steps = 50;
    for (int step = 1; step <= steps; ++step) {
        // Looked up anew at each step, as the renderer may go during a delay.
        MeshRenderer* const renderer = Object().GetComponentInChildren<MeshRenderer>();
        if (!renderer)
            co_return;
        const float share = Lerp(from, to, static_cast<float>(step) / steps);
        renderer->Overrides().SetFloat("_Cooldown", EvaluateEase(Ease::InOutQuad, share));
        co_await Delay(0.001);
    }
}

} // namespace tolvaris
