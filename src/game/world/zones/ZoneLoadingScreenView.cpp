/*
 * Draws the cover for zone changes, either at once with a title or as a fade. Both ways set the
 * opacity through SetAlpha, which keeps background, label and pattern in step.
 */
#include "game/world/zones/ZoneLoadingScreenView.h"

#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void ZoneLoadingScreenView::OnLoaded() {
    // Read before SetAlpha first overwrites it.
    patternStartAlpha = pattern->Alpha();
}

void ZoneLoadingScreenView::ShowInstant(const ZoneBlueprint& blueprint) {
    label->SetPlainText(fmt::format("Entering {} ({})\nLevel {} - {}", blueprint.name, blueprint.id.value,
                                    blueprint.levelRangeLow, blueprint.levelRangeHigh));
    SetAlpha(1);
    SetActive(true);
}

Task<> ZoneLoadingScreenView::Show() {
    label->SetText("");
    SetActive(true);
    return Fade(0, 1);
}

Task<> ZoneLoadingScreenView::Hide() {
    co_await Fade(1, 0);
    SetActive(false);
}

Task<> ZoneLoadingScreenView::Fade(float from, float to) {
    for (float t = 0; t < 1;) {
        // With a duration of 1 and frames of 0.4 seconds, t runs 0.4, 0.8, 1.2 and the loop ends.
        // A duration of zero finishes in one step and avoids the division.
        t = fadeDuration > 0 ? t + UnscaledDeltaTime() / fadeDuration : 1;
        SetAlpha(Lerp(from, to, t));
        co_await NextFrame();
    }
}

void ZoneLoadingScreenView::SetAlpha(float unclamped) {
    // The last step of a fade overshoots.
    const float alpha = Clamp01(unclamped);
    background->SetAlpha(alpha);
    label->SetAlpha(alpha);
    // A pattern that starts at 0.5 is drawn at 0.25 when the cover is half faded.
    pattern->SetColor(label->GetColor().WithAlpha(alpha * patternStartAlpha));
}

} // namespace tolvaris
