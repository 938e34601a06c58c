/*
 * Turns a fill share into a width and an x position by linear interpolation, and tweens both over
 * the same time.
 */
#include "game/fight/units/HudBarView.h"

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {

void HudBarView::SetFillAmount(float fillAmount, float fillTime) {
    // With the default bounds, 0.25 gives a width of 25 and an x of 0.
    const float width = Lerp(fillMinWidth, fillMaxWidth, fillAmount);
    const float x = Lerp(fillMinX, fillMaxX, fillAmount);
    TweenSizeDelta(rectTransform, {width, rectTransform->SizeDelta().y}, fillTime);
    TweenAnchoredPosition(rectTransform, {x, rectTransform->AnchoredPosition().y}, fillTime);
}

void HudBarView::SetText(std::string text) {
    healthText->SetText(std::move(text));
}

} // namespace tolvaris
