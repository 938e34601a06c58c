/*
 * Joins the screen rects of the active direct children into one box, skipping those without a
 * RectTransform or with an empty rect; an inactive row gives none at once.
 */
#include "game/world/hud/RowUnderCards.h"

#include "engine/platform/Rects.h"
#include "engine/ui/RectTransform.h"

namespace tolvaris {

std::optional<Rect> RowUnderCards::ShownRect() const {
    if (!Object().IsActiveInHierarchy())
        return std::nullopt;
    std::optional<Rect> row;
    for (const Ref<SceneObject>& part : Object().Children())
        if (RectTransform* const rect = RectTransform::Of(*part); rect && part->IsActiveInHierarchy())
            if (const Rect shown = rect->ScreenRect(); !shown.IsEmpty())
                row = row ? Union(*row, shown) : shown;
    return row;
}

} // namespace tolvaris
