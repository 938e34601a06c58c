#include "game/tutorial/highlight/FTUEInfoView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <span>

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

/// Between the card and what it keeps clear of, and between the card and the screen's edge, in units.
constexpr float clearance = 24;

Rect LocalRect(RectTransform& parent, const Rect& pixels) {
    const Vec2 a = parent.ScreenToLocal(pixels.min), b = parent.ScreenToLocal(pixels.max);
    return {glm::min(a, b), glm::max(a, b)};
}

} // namespace

void FTUEInfoView::Show(const std::string& title, const std::string& message, const Sprite& picture,
                        FTUEMessagePlacement placement, std::optional<float> overrideY,
                        std::vector<Ref<RectTransform>> keepClearOf, float padding,
                        std::function<std::vector<Rect>()> alsoClear) {
    titleLabel->SetText(title);
    messageLabel->SetText(message);
    icon->SetSprite(picture);

    const Vec2 direction = DirectionOf(placement);
    const Vec2 anchor(direction.x < 0 ? 0 : 1, 0.5f);
    RectTransform& rect = RectOf(*this);
    rect.SetAnchors(anchor, anchor);
    placed = {-direction.x * sideMargin, overrideY.value_or(direction.y * yOffset)};
    keepClear = std::move(keepClearOf);
    keepClearPadding = padding;
    alsoClearOf = std::move(alsoClear);
    rect.SetAnchoredPosition({placed.x, ClearHeight()});

    KillTweens(this);
    Object().SetLocalScale(0);
    SetActive(true);
    TweenScale(this, 1, appearTime).SetEase(appearEase);
}

void FTUEInfoView::OnUpdate() {
    if (keepClear.empty() && !alsoClearOf)
        return;
    RectTransform& rect = RectOf(*this);
    if (const float y = ClearHeight(); y != rect.AnchoredPosition().y)
        rect.SetAnchoredPosition({placed.x, y});
}

float FTUEInfoView::ClearHeight() {
    RectTransform& rect = RectOf(*this);
    RectTransform* const parent = Object().Parent() ? RectTransform::Of(*Object().Parent()) : nullptr;
    if (!parent)
        return placed.y;
    const Rect area = parent->GetRect();
    const Vec2 half = 0.5f * rect.Size();
    const float middleX = area.min.x + rect.AnchorMin().x * area.Width() + placed.x;
    const float middleY = area.Center().y + placed.y;
    const auto cardAt = [&](float y) { return Rect{{middleX - half.x, y - half.y}, {middleX + half.x, y + half.y}}; };

    // What must stay clear comes first; what had better stay clear follows it.
    std::vector<Rect> avoid;
    const auto add = [&](const Rect& pixels) {
        const Rect shown = LocalRect(*parent, pixels);
        avoid.push_back({shown.min - keepClearPadding, shown.max + keepClearPadding});
    };
    for (const Ref<RectTransform>& other : keepClear)
        if (!other->IsDestroyed() && other->Object().IsActiveInHierarchy() && !other->ScreenRect().IsEmpty())
            add(other->ScreenRect());
    const std::size_t needed = avoid.size();
    if (alsoClearOf)
        for (const Rect& pixels : alsoClearOf())
            if (!pixels.IsEmpty())
                add(pixels);

    for (std::size_t count = avoid.size(); count >= needed; --count) {
        const std::span<const Rect> these(avoid.data(), count);
        const auto isClear = [&](float y) {
            const Rect card = cardAt(y);
            return std::ranges::none_of(these, [&](const Rect& other) { return card.Overlaps(other); });
        };
        if (isClear(middleY))
            return placed.y;
        std::vector<float> heights;
        for (const Rect& other : these) {
            heights.push_back(other.min.y - clearance - half.y);
            heights.push_back(other.max.y + clearance + half.y);
        }
        std::ranges::sort(heights, {}, [&](float at) { return std::abs(at - middleY); });
        for (const float at : heights)
            if (at - half.y >= area.min.y + clearance && at + half.y <= area.max.y - clearance && isClear(at))
                return at - area.Center().y;
        if (count == 0)
            break;
    }
    return placed.y;
}

void FTUEInfoView::Hide() {
    TweenScale(this, 0, disappearTime).SetEase(disappearEase).OnComplete([this] { SetActive(false); });
}

} // namespace tolvaris
