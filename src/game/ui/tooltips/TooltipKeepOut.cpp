#include "game/ui/tooltips/TooltipKeepOut.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace tolvaris {

std::optional<Rect> TooltipKeepOut::ScreenRect() const {
    if (measures)
        return Object().IsActiveInHierarchy() ? measured : std::nullopt;
    if (!(worldSize.y > 0)) {
        RectTransform* const box = RectTransform::Of(Object());
        return box ? std::optional(box->ScreenRect()) : std::nullopt;
    }
    // Only the camera that draws it shows where it is.
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || !camera->GetLayerMask().Contains(Object().Layer()))
        return std::nullopt;
    // A thing shrunk to nothing, such as a spawn in its quiet phase, stays in the scene but shows nothing.
    const float scale = Object().WorldScale().y;
    if (!(scale > 0))
        return std::nullopt;
    const Vec3 feet = camera->WorldToScreenPoint(Object().Position());
    const Vec3 head = camera->WorldToScreenPoint(Object().Position() + Vec3(0, worldSize.y * scale, 0));
    if (!(feet.z > 0) || !(head.z > 0))
        return std::nullopt;
    const float halfWidth = std::abs(head.y - feet.y) / worldSize.y * worldSize.x / 2;
    const Rect box{{feet.x - halfWidth, std::min(feet.y, head.y)}, {feet.x + halfWidth, std::max(feet.y, head.y)}};
    return box.Overlaps({Vec2(0), camera->PixelSize()}) ? std::optional(box) : std::nullopt;
}

std::optional<Rect> TooltipKeepOut::HeroOnScreen(const SceneManager& scenes) {
    for (const Ref<TooltipKeepOut>& mark : scenes.FindAll<TooltipKeepOut>())
        if (mark->KeepsPopupsOut())
            if (const std::optional<Rect> box = mark->ScreenRect())
                return box;
    return std::nullopt;
}

} // namespace tolvaris
