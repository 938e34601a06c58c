#include "game/ui/tooltips/TooltipViewBase.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

namespace tolvaris {

std::optional<Vec2> FingerPosition(const Input& input) {
    if (input.Touches().empty())
        return input.IsHeld(MouseButton::Left) ? std::optional(input.MousePosition()) : std::nullopt;
    Vec2 sum{0};
    for (const Touch& touch : input.Touches())
        sum += touch.position;
    return sum / static_cast<float>(input.Touches().size());
}

void TooltipViewBase::Show() {
    anyTouchLastFrame = TrackFinger();
    if (anyTouchLastFrame)
        Object().SetLocalPosition(Vec3(*target, 0));
    Object().SetLocalScale(0);
    ScaleTo(1);
}

void TooltipViewBase::HideAndDestroy() {
    ScaleTo(0).OnComplete([this] { Object().Destroy(); });
}

Tween TooltipViewBase::ScaleTo(float scale) {
    return TweenScale(this, scale, 0.3f).SetEase(Ease::OutCubic);
}

void TooltipViewBase::OnUpdate() {
    const bool anyTouch = TrackFinger();
    if (std::exchange(anyTouchLastFrame, anyTouch) && !anyTouch)
        release.Raise();
    if (followTouch && target)
        Object().SetLocalPosition(Lerp(Object().LocalPosition(), Vec3(*target + offset, 0), DeltaTime() * followSpeed));
}

bool TooltipViewBase::TrackFinger() {
    const std::optional<Vec2> pixel = FingerPosition(GetPlatform().GetInput());
    if (!pixel || !Object().Parent())
        return false;
    const Vec2 local = Object().Parent()->InverseTransformPoint(Vec3(*pixel, 0));
    target = glm::clamp(local, Vec2(bounds.x, bounds.y), Vec2(bounds.z, bounds.w));
    return true;
}

} // namespace tolvaris
