/*
 * Fades one dim in or out a step each frame, and passes its clicks on. SetActive and FadeOut only
 * set the direction and the target; OnUpdate moves `current` between 0 and 1, derives the darkness
 * from it and shades around the popups that lie above.
 */
#include "game/ui/popups/PopupBackgroundView.h"

#include "core/Arithmetic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/widgets/ShadeAround.h"

namespace tolvaris {

void PopupBackgroundView::OnLoaded() {
    subscriptions += button->clicked.ForwardTo(clicked);
}

void PopupBackgroundView::SetActive(bool active, float alphaScale) {
    // Only switching on happens here. Switching off waits in OnUpdate until the fade has reached
    // 0.
    if (active)
        Object().SetActive(true);
    targetAlpha = alphaScale;
    status = active;
}

void PopupBackgroundView::OnUpdate() {
    // With a fade of 0.2 seconds, a frame of 0.05 moves this by 0.25, so four such frames make a
    // whole fade.
    current = Clamp01(current + (status ? DeltaTime() : -DeltaTime()) / fadeDuration);
    background->SetColor(background->GetColor().WithAlpha(CurrentAlpha()));
    if (const Ref<ShadeAround> shade = halo.Lock())
        ShadeAroundPopups(*shade);
    if (current == 0 && !status)
        Object().SetActive(false);
}

void PopupBackgroundView::ShadeAroundPopups(ShadeAround& shade) {
    // The popups over the dim are those after it.
    std::vector<Rect> shown;
    bool over = false;
    if (SceneObject* const layer = Object().Parent())
        for (const Ref<SceneObject>& popup : layer->Children()) {
            const PopupViewBase* const view = popup->GetComponent<PopupViewBase>();
            if (popup.Get() == &Object())
                over = true;
            else if (over && view && popup->IsActiveInHierarchy() && popup->LocalScale().y > 0) {
                // Each popup is shaded around as a whole, its parts with what lies between them.
                const std::vector<Rect> parts = view->ShownRects();
                if (parts.empty())
                    continue;
                Rect whole = parts.front();
                for (const Rect& part : parts)
                    whole = {glm::min(whole.min, part.min), glm::max(whole.max, part.max)};
                shown.push_back(whole);
            }
        }
    // The strength is relative to `alpha`: at 0.6, a current darkness of 0.3 gives 0.5. The test
    // avoids dividing by zero.
    shade.SetShapes(shown, alpha > 0 ? CurrentAlpha() / alpha : 0);
}

float PopupBackgroundView::CurrentAlpha() const {
    const float full = alpha * targetAlpha;
    if (status)
        return full * Clamp01(fadeCurve.Evaluate(current));
    // Leaves exactly the darkness that the other dim, fading in, has not yet taken over.
    const float other = full * Clamp01(fadeCurve.Evaluate(1 - current));
    // With `full` 0.6 and `other` 0.3 this is 1 - 0.4 / 0.7, about 0.43. The two dims together let
    // through 0.57 * 0.7 = 0.4 of the light, which is 0.6 dark again.
    return 1 - Fraction(1 - full, 1 - other);
}

} // namespace tolvaris
