#include "game/tutorial/highlight/FTUEInfoView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tolvaris {
namespace {

/// -1 for left and bottom, 1 for right and top.
Vec2 DirectionOf(FTUEMessagePlacement placement) {
    using enum FTUEMessagePlacement;
    const bool isLeft = placement == TopLeft || placement == MidLeft || placement == BottomLeft;
    const bool isTop = placement == TopLeft || placement == TopRight;
    const bool isBottom = placement == BottomLeft || placement == BottomRight;
    return {isLeft ? -1 : 1, isTop ? 1 : isBottom ? -1 : 0};
}

} // namespace

void FTUEInfoView::Show(const std::string& title, const std::string& message, const Sprite& picture,
                        FTUEMessagePlacement placement, std::optional<float> overrideY) {
    titleLabel->SetText(title);
    messageLabel->SetText(message);
    icon->SetSprite(picture);

    const Vec2 direction = DirectionOf(placement);
    const Vec2 anchor(direction.x < 0 ? 0 : 1, 0.5f);
    RectTransform& rect = RectOf(*this);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition({-direction.x * sideMargin, overrideY.value_or(direction.y * yOffset)});

    KillTweens(this);
    Object().SetLocalScale(0);
    SetActive(true);
    TweenScale(this, 1, appearTime).SetEase(appearEase);
}

void FTUEInfoView::Hide() {
    TweenScale(this, 0, disappearTime).SetEase(disappearEase).OnComplete([this] { SetActive(false); });
}

} // namespace tolvaris
