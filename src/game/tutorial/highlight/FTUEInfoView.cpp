#include "game/tutorial/highlight/FTUEInfoView.h"

#include "core/Log.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Rects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSolver.h"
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
constexpr float margin = 24;
/// The card shrinks, as far as this, rather than cover what it must not.
constexpr float scales[] = {1, 0.85f, 0.7f, 0.6f};
/// Seconds that the card takes to grow or shrink to a new fit.
constexpr float resizeTime = 0.15f;

Rect LocalRect(RectTransform& parent, const Rect& pixels) {
    const Vec2 a = parent.ScreenToLocal(pixels.min), b = parent.ScreenToLocal(pixels.max);
    return {glm::min(a, b), glm::max(a, b)};
}

/// The pixel at a point of the parent's, which the screen's axes scale and move but do not turn.
Vec2 PixelOf(RectTransform& parent, Vec2 local) {
    const Vec2 origin = parent.ScreenToLocal(Vec2(0)), unit = parent.ScreenToLocal(Vec2(1)) - origin;
    return (local - origin) / unit;
}

/// From the side of the content to the middle of a card this wide as it shows: a smaller or narrower card keeps its
/// outer edge where the full one has it.
float FromSide(float sideMargin, float fullWidth, float shownWidth) {
    return sideMargin - 0.5f * fullWidth + 0.5f * shownWidth;
}

/// The narrowest width, up to `fullWidth`, at which the card's words take no more lines than at `fullWidth`, with a
/// little to spare so that they keep to them.
float SnugWidth(RectTransform& card, float fullWidth) {
    constexpr float spare = 2;
    if (const float words = LayoutSolver::ContentWidth(card); words + spare <= fullWidth)
        return std::ceil(words) + spare;
    const float tall = LayoutSolver::ContentHeight(card, fullWidth);
    float narrow = fullWidth / 2, wide = fullWidth;
    while (wide - narrow > 1) {
        const float width = (narrow + wide) / 2;
        (LayoutSolver::ContentHeight(card, width) > tall ? narrow : wide) = width;
    }
    return std::min(fullWidth, std::ceil(wide) + spare);
}

/// As a log line shows a pair of numbers.
std::string Written(Vec2 value) {
    return fmt::format("({:.2f}, {:.2f})", value.x, value.y);
}

} // namespace

void FTUEInfoView::Show(const std::string& title, const std::string& message, const Sprite& picture,
                        FTUEMessagePlacement placement, std::optional<float> overrideY, CardClearance keepClear) {
    titleLabel->SetText(title);
    messageLabel->SetText(message);
    icon->SetSprite(picture);

    RectTransform& rect = RectOf(*this);
    if (fullWidth <= 0) {
        fullWidth = rect.Size().x;
        padding = rect.Padding();
    }
    rect.SetPadding(padding);
    snugWidth = SnugWidth(rect, fullWidth);
    // Measured for the words, not read from the card as it is laid out now, which still holds the last message's
    // lines: a card placed for those would jump once its own had wrapped.
    height = LayoutSolver::ContentHeight(rect, snugWidth);

    const Vec2 direction = DirectionOf(placement);
    placed = {direction.x < 0, overrideY.value_or(direction.y * yOffset), 1};
    lastAsked.reset();
    Report(std::nullopt);
    clearance = std::move(keepClear);
    const Fit fit = Place();
    MoveTo(fit);
    at = fit;
    Report(fit);

    KillTweens(this);
    Object().SetLocalScale(0);
    SetActive(true);
    TweenScale(this, fit.scale, appearTime).SetEase(appearEase);
}

void FTUEInfoView::OnLateUpdate() {
    if (at && (!clearance.targets.empty() || clearance.needed || clearance.wanted || clearance.fading)) {
        const Fit fit = Place();
        if (fit != *at) {
            MoveTo(fit);
            if (fit.scale != at->scale) {
                KillTweens(this);
                TweenScale(this, fit.scale, resizeTime).SetEase(Ease::OutQuad);
            }
            at = fit;
            Report(fit);
        }
    }
    const RectTransform& rect = RectOf(*this);
    Log::Info("min: {}  max:{}", Written(rect.AnchorMin()), Written(rect.AnchorMax()));
    Log::Info("apos: {}", Written(rect.AnchoredPosition()));
}

void FTUEInfoView::MoveTo(const Fit& fit) {
    RectTransform& rect = RectOf(*this);
    const Vec2 anchor(fit.left ? 0 : 1, 0.5f);
    rect.SetAnchors(anchor, anchor);
    rect.SetWidth(WidthAt(fit));
    // A card wider than its words, such as one across a row, keeps them on their lines, in its middle, rather than
    // leave the room beside them empty.
    const float spare = std::max(0.0f, WidthAt(fit) - snugWidth) / 2;
    rect.SetPadding({padding.left + spare, padding.top, padding.right + spare, padding.bottom});
    float fromSide = FromSide(sideMargin, fullWidth, fit.scale * WidthAt(fit));
    if (RectTransform* const parent = Object().Parent() ? RectTransform::Of(*Object().Parent()) : nullptr;
        parent && fit.across) {
        const Rect area = parent->GetRect();
        fromSide = fit.left ? area.Center().x + *fit.across - area.min.x : area.max.x - area.Center().x - *fit.across;
    }
    rect.SetAnchoredPosition({fit.left ? fromSide : -fromSide, fit.y});
}

Rect FTUEInfoView::CardAt(RectTransform& parent, const Fit& fit) {
    const Rect area = parent.GetRect();
    const Vec2 half = 0.5f * fit.scale * Vec2(WidthAt(fit), height);
    const float fromSide = FromSide(sideMargin, fullWidth, 2 * half.x);
    const float middleX = fit.across ? area.Center().x + *fit.across
                          : fit.left ? area.min.x + fromSide
                                     : area.max.x - fromSide;
    const float middleY = area.Center().y + fit.y;
    return Rect{{middleX - half.x, middleY - half.y}, {middleX + half.x, middleY + half.y}};
}

std::optional<Rect> FTUEInfoView::PixelsAt(const Fit& fit) {
    RectTransform* const parent = Object().Parent() ? RectTransform::Of(*Object().Parent()) : nullptr;
    if (!parent)
        return std::nullopt;
    const Rect card = CardAt(*parent, fit);
    const Vec2 a = PixelOf(*parent, card.min), b = PixelOf(*parent, card.max);
    return Rect{glm::min(a, b), glm::max(a, b)};
}

std::optional<Rect> FTUEInfoView::StandsAt() const {
    if (!at || !Object().IsActiveInHierarchy())
        return std::nullopt;
    return RectOf(*this).ScreenRect();
}

void FTUEInfoView::Report(std::optional<Fit> fit) {
    if (clearance.covers)
        clearance.covers(fit ? PixelsAt(*fit) : std::nullopt);
}

FTUEInfoView::Fit FTUEInfoView::Place() {
    RectTransform* const parent = Object().Parent() ? RectTransform::Of(*Object().Parent()) : nullptr;
    if (!parent)
        return placed;
    const Rect area = parent->GetRect();
    const Vec2 size(fullWidth, height);

    // What must stay clear comes first; what had better stay clear follows it.
    std::vector<Rect> avoid;
    const auto add = [&](std::vector<Rect>& into, const Rect& pixels, float grownBy) {
        const Rect shown = LocalRect(*parent, pixels);
        into.push_back({shown.min - grownBy, shown.max + grownBy});
    };
    for (const Ref<RectTransform>& other : clearance.targets)
        if (!other->IsDestroyed() && other->Object().IsActiveInHierarchy() && !other->ScreenRect().IsEmpty())
            add(avoid, other->ScreenRect(), clearance.padding);
    if (clearance.needed)
        for (const Rect& pixels : clearance.needed())
            if (!pixels.IsEmpty())
                add(avoid, pixels, 0);
    const std::size_t needed = avoid.size();
    if (clearance.wanted)
        for (const Rect& pixels : clearance.wanted())
            if (!pixels.IsEmpty())
                add(avoid, pixels, 0);
    std::vector<Rect> fading, rows;
    if (clearance.fading)
        for (const Rect& pixels : clearance.fading())
            if (!pixels.IsEmpty())
                add(fading, pixels, 0);
    if (clearance.rows)
        for (const Rect& pixels : clearance.rows())
            if (!pixels.IsEmpty())
                add(rows, pixels, 0);

    // What the card points at, which it stands near where it leaves the sides.
    std::optional<Vec2> aim;
    if (!clearance.targets.empty())
        if (const Ref<RectTransform>& pointed = clearance.targets.front();
            !pointed->IsDestroyed() && pointed->Object().IsActiveInHierarchy() && !pointed->ScreenRect().IsEmpty())
            aim = LocalRect(*parent, pointed->ScreenRect()).Center();
    // As far from the content's sides as the card's outer edge stands at its usual place.
    const float edge = std::max(0.0f, sideMargin - 0.5f * fullWidth);

    const auto fits = [&](const Rect& card) {
        return card.min.y >= area.min.y + margin && card.max.y <= area.max.y - margin;
    };
    const auto isClear = [](const Rect& card, std::span<const Rect> these) {
        return std::ranges::none_of(these, [&](const Rect& other) { return card.Overlaps(other); });
    };
    // Heights above the middle at which a card of this half height stands a margin above or below one of these.
    const auto heightsBy = [&](std::span<const Rect> these, float half) {
        std::vector<float> heights;
        for (const Rect& other : these) {
            heights.push_back(other.min.y - margin - half - area.Center().y);
            heights.push_back(other.max.y + margin + half - area.Center().y);
        }
        std::ranges::sort(heights, {}, [&](float y) { return std::abs(y - placed.y); });
        return heights;
    };
    // At either side of the content, at the placement's height or above or below what it would cover.
    const auto bySide = [&](std::span<const Rect> these, std::span<const float> sizes) -> std::optional<Fit> {
        for (const float scale : sizes)
            for (const bool snug : {false, true}) {
                if (snug && snugWidth >= fullWidth)
                    continue;
                for (const bool left : {placed.left, !placed.left}) {
                    const Fit there{left, placed.y, scale, snug};
                    const Rect card = CardAt(*parent, there);
                    if (isClear(card, these) && (fits(card) || (left == placed.left && scale == 1 && !snug)))
                        return there;
                    for (const float y : heightsBy(these, 0.5f * scale * size.y))
                        if (const Fit moved{left, y, scale, snug};
                            fits(CardAt(*parent, moved)) && isClear(CardAt(*parent, moved), these))
                            return moved;
                }
            }
        return std::nullopt;
    };
    // Anywhere across the content, in the room between what it keeps clear of at each of those heights, as near what
    // it points at as it can.
    const auto between = [&](std::span<const Rect> these, std::span<const float> sizes) -> std::optional<Fit> {
        const Vec2 near = aim.value_or(CardAt(*parent, placed).Center());
        std::vector<std::pair<float, float>> spans;
        for (const float scale : sizes)
            for (const bool snug : {false, true}) {
                if (snug && snugWidth >= fullWidth)
                    continue;
                const Vec2 half = 0.5f * scale * Vec2(snug ? snugWidth : fullWidth, size.y);
                std::vector<float> heights = heightsBy(these, half.y);
                heights.insert(heights.begin(), placed.y);
                std::optional<Fit> best;
                float nearest = 0;
                for (const float y : heights) {
                    const float middle = area.Center().y + y;
                    if (!fits({{area.min.x, middle - half.y}, {area.max.x, middle + half.y}}))
                        continue;
                    spans.clear();
                    for (const Rect& other : these)
                        if (other.min.y < middle + half.y && other.max.y > middle - half.y)
                            spans.emplace_back(other.min.x - margin, other.max.x + margin);
                    std::ranges::sort(spans);
                    // The stretches across that nothing reaches into, each offering the place in it nearest the aim.
                    float from = area.min.x + edge;
                    const auto offer = [&](float until) {
                        if (until - from < 2 * half.x)
                            return;
                        const float x = std::clamp(near.x, from + half.x, until - half.x);
                        if (const float distance = glm::distance(Vec2(x, middle), near); !best || distance < nearest) {
                            nearest = distance;
                            best = Fit{x < area.Center().x, y, scale, snug, x - area.Center().x};
                        }
                    };
                    for (const auto& [start, stop] : spans) {
                        offer(std::min(start, area.max.x - edge));
                        from = std::max(from, stop);
                    }
                    offer(area.max.x - edge);
                }
                if (best)
                    return best;
            }
        return std::nullopt;
    };
    const auto find = [&](std::span<const Rect> these, std::span<const float> sizes) {
        const std::optional<Fit> fit = bySide(these, sizes);
        return fit ? fit : between(these, sizes);
    };
    // At a size that reads easily the card would rather lie over names that fade, and then over what it had better
    // not, the last first, than shrink further. A place clear of more is clear of fewer: the most that it can keep
    // clear of is found by halving.
    const std::span<const float> readable(scales, 2), smaller(scales + 2, std::size(scales) - 2);
    std::vector<Rect> these;
    const auto firstOf = [&](std::size_t count, bool withFading) -> std::span<const Rect> {
        these.assign(avoid.begin(), avoid.begin() + static_cast<std::ptrdiff_t>(count));
        if (withFading)
            these.insert(these.end(), fading.begin(), fading.end());
        return these;
    };
    // Where the card lies on some parts of a row that fades under it, it widens across the whole row, and across any
    // other that it then reaches, at the same scale, unless it would then cover more of `these` than the parts of
    // those rows, which fade with it, or leave the content. It moves up or down to where it reaches the fewest rows,
    // such as centred on the two that it covers, rather than leave a row faded for a sliver of it, and else stays as
    // near as it can.
    const auto acrossRows = [&](const Fit& fit, std::span<const Rect> these) {
        const auto reaches = [](const Rect& row, const Rect& card) {
            const Rect shared = row.Intersection(card);
            return shared.Width() > 1 && shared.Height() > 1;
        };
        const auto spanning = [&](const Rect& card) {
            Rect spanned = card;
            for (bool grew = true; grew;) {
                grew = false;
                for (const Rect& row : rows)
                    if (reaches(row, spanned) && (row.min.x < spanned.min.x || row.max.x > spanned.max.x)) {
                        spanned.min.x = std::min(spanned.min.x, row.min.x);
                        spanned.max.x = std::max(spanned.max.x, row.max.x);
                        grew = true;
                    }
            }
            return spanned;
        };
        if (spanning(CardAt(*parent, fit)) == CardAt(*parent, fit))
            return fit;
        std::vector<float> heights{fit.y};
        for (std::size_t one = 0; one < rows.size(); ++one)
            for (std::size_t other = one; other < rows.size(); ++other)
                heights.push_back(Union(rows[one], rows[other]).Center().y - area.Center().y);
        std::optional<Fit> best;
        std::pair<std::ptrdiff_t, float> fewest;
        for (const float y : heights) {
            Fit at = fit;
            at.y = y;
            const Rect card = CardAt(*parent, at);
            const Rect spanned = spanning(card);
            if (spanned.min.x < area.min.x || spanned.max.x > area.max.x)
                continue;
            if (!(spanned == card)) {
                at.across = spanned.Center().x - area.Center().x;
                at.left = *at.across < 0;
                at.width = spanned.Width() / fit.scale;
            }
            const Rect placedAt = CardAt(*parent, at);
            // What is needed stays clear though it lies within a row, such as the stats that an item changes.
            const auto fadesWithARow = [&](const Rect& other) {
                return std::ranges::any_of(rows, [&](const Rect& row) {
                    return reaches(row, placedAt) && Grown(row, 1).Intersection(other) == other;
                });
            };
            std::vector<Rect> apart;
            for (std::size_t index = 0; index < these.size(); ++index)
                if (index < needed || !fadesWithARow(these[index]))
                    apart.push_back(these[index]);
            if (!fits(placedAt) || !isClear(placedAt, apart))
                continue;
            const std::pair score(std::ranges::count_if(rows, [&](const Rect& row) { return reaches(row, placedAt); }),
                                  std::abs(y - fit.y));
            if (!best || score < fewest) {
                best = at;
                fewest = score;
            }
        }
        return best.value_or(fit);
    };
    const auto search = [&]() -> Fit {
        for (const std::span<const float> sizes : {readable, smaller}) {
            std::size_t kept = avoid.size(), failed = avoid.size() + 1;
            if (!find(firstOf(avoid.size(), false), sizes)) {
                if (!find(firstOf(needed, false), sizes))
                    continue;
                kept = needed;
                failed = avoid.size();
            }
            while (failed - kept > 1) {
                const std::size_t count = kept + (failed - kept) / 2;
                (find(firstOf(count, false), sizes) ? kept : failed) = count;
            }
            if (!fading.empty())
                if (const std::optional<Fit> fit = find(firstOf(kept, true), sizes))
                    return acrossRows(*fit, firstOf(kept, true));
            if (const std::optional<Fit> fit = find(firstOf(kept, false), sizes))
                return acrossRows(*fit, firstOf(kept, false));
            return placed;
        }
        return placed;
    };
    // Where nothing has moved since the last frame, the card stays.
    Asked asked{avoid, fading, rows, needed, aim, area, size};
    if (!lastAsked || !(lastAsked->first == asked))
        lastAsked.emplace(std::move(asked), search());
    return lastAsked->second;
}

void FTUEInfoView::Hide() {
    at.reset();
    Report(std::nullopt);
    TweenScale(this, 0, disappearTime).SetEase(disappearEase).OnComplete([this] { SetActive(false); });
}

} // namespace tolvaris
