/*
 * Keeps the preview cards from covering the hero and reports where they show. Each late update
 * measures the hero on the screen, converts to the parent's units and picks a height: the middle,
 * just above him or just below.
 */
#include "game/items/popups/ItemPreviewPopupView.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tooltips/TooltipKeepOut.h"

namespace tolvaris {

std::vector<Rect> ItemPreviewPopupView::ShownRects() const {
    std::vector<Rect> shown;
    for (const Ref<SceneObject>& card : Object().Children())
        if (RectTransform* const rect = card->IsActiveInHierarchy() ? RectTransform::Of(*card) : nullptr)
            shown.push_back(rect->ScreenRect());
    return shown;
}

void ItemPreviewPopupView::OnLateUpdate() {
    SceneObject* const parent = Object().Parent();
    if (!parent)
        return;
    RectTransform& rect = RectOf(Object());
    RectTransform& area = RectOf(*parent);
    const Rect screen = area.ScreenRect();
    // Written as a negation so that a NaN height is refused too. The height is a divisor below.
    if (!(screen.Height() > 0))
        return;
    const std::optional<Rect> hero = TooltipKeepOut::HeroOnScreen(Scenes());
    // In units from the middle of the screen, up.
    const float perPixel = area.Size().y / screen.Height();
    const float half = rect.Size().y / 2;
    float wanted = 0;
    const float halfWidth = rect.Size().x / 2 / perPixel;
    // A hero wholly to the left or right of the cards cannot be hidden by them, so they stay in
    // the middle.
    if (hero && hero->max.x > screen.Center().x - halfWidth && hero->min.x < screen.Center().x + halfWidth) {
        const float top = (hero->max.y - screen.Center().y) * perPixel;
        const float bottom = (hero->min.y - screen.Center().y) * perPixel;
        const float room = area.Size().y / 2;
        if (-half < top + heroGap && half > bottom - heroGap) {
            const float above = top + heroGap + half;
            // With half 150, a gap of 24, the hero from -40 to 60 and room 400, above is 234 and
            // below is -214. Both fit, and below wins as the shorter way from the middle. If
            // neither fits, the cards stay in the middle.
            const float below = bottom - heroGap - half;
            const bool fitsAbove = above + half <= room;
            const bool fitsBelow = below - half >= bottomMargin - room;
            if (fitsAbove && (!fitsBelow || above <= -below))
                wanted = above;
            else if (fitsBelow)
                wanted = below;
        }
    }
    // Moves of half a unit or less are skipped, so small jitter in the measured rectangles does
    // not shift the cards each frame.
    if (std::abs(rect.AnchoredPosition().y - wanted) > 0.5f)
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, wanted});
}

} // namespace tolvaris
