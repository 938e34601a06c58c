/*
 * Animates a popup's root between scale 0 and 1, measures what it covers on the screen, and gives
 * the view back when it is destroyed.
 */
#include "game/ui/popups/PopupViewBase.h"

#include "core/Random.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/popups/ViewManager.h"

#include <limits>

namespace tolvaris {

Task<> PopupViewBase::Show() {
    return ScaleIn(Random::Range(0.2f, 0.3f));
}

Task<> PopupViewBase::ScaleIn(float duration) {
    // Shrunk before it is switched on, so it is never seen at full size ahead of the animation.
    Root().SetLocalScale(0);
    SetActive(true);
    co_await TweenScale(&Root(), 1, duration).SetEase(Ease::InOutCubic);
}

Task<> PopupViewBase::Hide() {
    // A Show that takes the tween over wins.
    if (co_await TweenScale(&Root(), 0, 0.2f))
        SetActive(false);
}

// Gives one rectangle around everything. Without a solid image on the root it starts inside out,
// so the first part replaces it: parts spanning 10 to 50 and 40 to 80 give 10 to 80.
std::vector<Rect> PopupViewBase::ShownRects() const {
    const auto* const face = Object().GetComponent<Image>();
    Rect shown = face && face->IsSolid()
                     ? RectOf(Object()).ScreenRect()
                     : Rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<SceneObject>& part : Object().Children())
        if (part->IsActiveSelf())
            if (RectTransform* const rect = RectTransform::Of(*part)) {
                const Rect box = rect->ScreenRect();
                shown = {glm::min(shown.min, box.min), glm::max(shown.max, box.max)};
            }
    // Still inside out when nothing was found to measure.
    if (shown.IsEmpty())
        return {};
    return {shown};
}

void PopupViewBase::Destroy() {
    if (viewManager)
        viewManager->Return(*this);
    else
        Object().Destroy();
}

} // namespace tolvaris
