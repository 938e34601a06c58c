#include "game/chat/SpeechBubblesView.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Arrowhead.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/chat/ChatText.h"

#include <algorithm>
#include <utility>

namespace tolvaris {
namespace {

constexpr float scaleSeconds = 0.4f;
/// How far the tail's point may lie to the side of the middle of its base, in units: further, and it would lie flat
/// along the body rather than point. A hero further aside is pointed toward as far as that.
constexpr float farthestTipLean = 40;
/// How far below the body the tail's point may lie, in tail lengths.
constexpr float farthestTipDrop = 3;
/// The share of that depth by which a tail shown or hidden must be past it to change.
constexpr float tailHysteresis = 0.1f;
/// How far past the screen's side, or within it, a speaker must be for his tail to go or to come back, in units.
constexpr float sideHysteresis = 12;
/// How much of a character's height is kept free over his head, over and above the bubbles' usual gap.
constexpr float headroom = 0.5f;
/// How many times dearer a step away from the screen's side is than one along it, for a bubble held there.
constexpr float alongTheSide = 4;
/// How far what is drawn of a character reaches past where he stands, to the sides and below, in his heights.
constexpr float standReach = 0.15f;

} // namespace

void SpeechBubbleView::Initialize(SceneObject& followed, Vec3 worldOffset, const std::vector<Rect>& clearOf) {
    target = &followed;
    offset = worldOffset;
    keepClearOf = &clearOf;
    if (body)
        bodyHome = RectOf(*body).AnchoredPosition();
    if (tail)
        tailHome = tail->GetRectTransform().AnchoredPosition();
    if (bubble)
        bubbleRest = bubble->LocalPosition();
    Follow();
}

void SpeechBubbleView::SetChatMessage(const ChatMessage& message) {
    label->SetText(ChatText::Body(message, *colorLookup));
    if (Object().LocalScale().x > 0.9f)
        ShakePosition(bubble, 0.3f, {.strength = shakeMagnitude, .vibrato = 15, .axes = {1, 1, 0}});

    currentSequence.Kill();
    currentSequence = TweenSequence(this)
                          .Append(TweenScale(this, 1, scaleSeconds))
                          .AppendInterval(showDuration)
                          .Append(TweenScale(this, 0, scaleSeconds));
}

bool SpeechBubbleView::HasLostItsHero() const {
    return !target || target->IsDestroyed() || (!target->IsActiveInHierarchy() && !currentSequence.IsPlaying());
}

std::optional<Rect> SpeechBubbleView::ShownRect() const {
    if (!body || body->IsDestroyed() || !bubble->IsActiveInHierarchy() || !(Object().LocalScale().x > 0.5f))
        return std::nullopt;
    return RectOf(*body).ScreenRect();
}

float SpeechBubbleView::BodyArea() const {
    if (!body || body->IsDestroyed())
        return 0;
    const Vec2 size = RectOf(*body).Size();
    return size.x * size.y;
}

void SpeechBubbleView::Follow(const std::vector<Rect>& otherBubbles, const std::vector<Rect>& characters) {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || !target || target->IsDestroyed())
        return;
    const Vec3 point = camera->WorldToScreenPoint(target->Position() + offset);
    // A point behind the camera would be mirrored onto the screen.
    bubble->SetActive(point.z > 0);
    if (point.z > 0) {
        Object().SetPosition({point.x, point.y, 0});
        KeepOnScreen(otherBubbles, characters);
    }
}

bool SpeechBubbleView::IsPastTheSide(Vec2 hero) {
    const float side = (heldAtTheSide ? -sideHysteresis : sideHysteresis) * bubble->WorldScale().x;
    heldAtTheSide = hero.x < -side || hero.x > GetPlatform().ScreenSize().x + side;
    return heldAtTheSide;
}

void SpeechBubbleView::KeepOnScreen(const std::vector<Rect>& otherBubbles, const std::vector<Rect>& characters) {
    if (!body || body->IsDestroyed() || !keepClearOf)
        return;
    const float pixels = bubble->WorldScale().x;
    if (!(pixels > 0.01f))
        return;
    RectTransform& rect = RectOf(*body);
    const Rect shown = rect.ScreenRect();
    const Vec2 slid = (rect.AnchoredPosition() - bodyHome) * pixels;
    const Rect home{shown.min - slid, shown.max - slid};
    const Vec2 screen = GetPlatform().ScreenSize();
    const float margin = screenMargin * pixels;
    Vec2 slide{std::max(margin - home.min.x, 0.0f) - std::max(home.max.x - (screen.x - margin), 0.0f),
               -std::max(home.max.y - (screen.y - margin), 0.0f)};
    // Off each button it lies on: to the nearer side where it still fits on the screen, or else below it.
    for (const Rect& other : *keepClearOf) {
        const Rect at{home.min + slide, home.max + slide};
        if (!other.Overlaps({at.min - margin, at.max + margin}))
            continue;
        const float left = other.min.x - margin - at.max.x, right = other.max.x + margin - at.min.x;
        const bool leftFits = at.min.x + left >= margin, rightFits = at.max.x + right <= screen.x - margin;
        if (leftFits && (!rightFits || -left <= right))
            slide.x += left;
        else if (rightFits)
            slide.x += right;
        else
            slide.y += std::min(other.min.y - margin - at.max.y, 0.0f);
    }
    // Held at the side for a hero past it, the body has no tail to tell whose line it is: over someone else's head,
    // or just above it, it would read as his. Where the hero stands in view too, his own stand is not kept off.
    const Vec2 hero(Object().Position());
    std::vector<Rect> others = otherBubbles;
    const bool held = IsPastTheSide(hero);
    if (held)
        if (const Camera* const camera = Camera::Main(Scenes()); camera && target) {
            const Vec2 feet(camera->WorldToScreenPoint(target->Position()));
            for (const Rect& standing : characters) {
                if (glm::distance(Vec2(standing.Center().x, standing.min.y), feet) <= margin)
                    continue;
                // Where he stands is told by his feet and the point over his head: what is drawn of him reaches a
                // little further, his feet below the point on the ground and his arms and what he holds to the sides.
                const float reach = standReach * standing.Height();
                others.push_back({{standing.min.x - reach, standing.min.y - reach},
                                  {standing.max.x + reach, standing.max.y + headroom * standing.Height()}});
            }
        }
    // Off the bubbles placed before it, and those others, by the shortest way, beside, above or below them, to a place
    // that is free of them, of the HUD and of the screen's edges; above rather than below, where both are as near. Held
    // at the side, it keeps to the side, going up or down along it rather than away from it.
    const float gap = margin / 2;
    const Rect start{home.min + slide, home.max + slide};
    const auto onABubble = [&](const Rect& at) {
        return std::ranges::any_of(others,
                                   [&](const Rect& other) { return other.Overlaps({at.min - gap, at.max + gap}); });
    };
    if (onABubble(start)) {
        std::vector<float> across{0}, up{0};
        for (const Rect& other : others) {
            across.insert(across.end(), {other.min.x - gap - start.max.x, other.max.x + gap - start.min.x});
            up.insert(up.end(), {other.max.y + gap - start.min.y, other.min.y - gap - start.max.y});
        }
        std::optional<Vec2> best;
        const auto cost = [&](Vec2 move) {
            return std::abs(move.x) * (held ? alongTheSide : 1) + std::abs(move.y) + (move.y < 0 ? 1 : 0);
        };
        for (const float x : across)
            for (const float y : up) {
                const Rect at{start.min + Vec2(x, y), start.max + Vec2(x, y)};
                const bool free = at.min.x >= margin && at.max.x <= screen.x - margin && at.min.y >= margin &&
                                  at.max.y <= screen.y - margin && !onABubble(at) &&
                                  std::ranges::none_of(*keepClearOf, [&](const Rect& hud) { return hud.Overlaps(at); });
                if (free && (!best || cost({x, y}) < cost(*best)))
                    best = Vec2(x, y);
            }
        if (best)
            slide += *best;
    }
    rect.SetAnchoredPosition(bodyHome + slide / pixels);
    PointTail({home.min + slide, home.max + slide}, hero, {home.Center().x, home.min.y});
}

void SpeechBubbleView::PointTail(const Rect& at, Vec2 hero, Vec2 homeBase) {
    if (!tail || tail->IsDestroyed())
        return;
    const float pixels = bubble->WorldScale().x;
    const Image* const box = body->GetComponent<Image>();
    const float corner = (box ? box->Radius() : 0) * pixels;
    const Vec2 size = tail->GetRectTransform().Size() * pixels;
    const float halfBase = size.x / 2, length = size.y;
    const float nearest = at.min.x + corner + halfBase, farthest = at.max.x - corner - halfBase;
    const float base = nearest <= farthest ? std::clamp(hero.x, nearest, farthest) : at.Center().x;
    // A body raised over others reaches down to him; one lowered points at him from just under its edge.
    const float drop = std::max(at.min.y - hero.y, length);
    // Whether it shows is judged where the body rests, not where its shake has it this frame, and a tail keeps its
    // state until the hero is clearly past the limit the other way, so that one walking by it does not make it blink.
    const Vec2 shake =
        bubble->Parent() ? Vec2(bubble->LocalPosition() - bubbleRest) * bubble->Parent()->WorldScale().x : Vec2(0);
    const float restingDrop = std::max(at.min.y - shake.y - hero.y, length);
    const float band = tailShown ? 1 + tailHysteresis : 1 - tailHysteresis;
    // A hero past the screen's side is not where any tail could point: one hanging down there ends on whoever stands
    // under the body, and reads as his line. The body held at that side says enough.
    if (heldAtTheSide || restingDrop > farthestTipDrop * length * band) {
        // Reaching across what the body made way for, it would point at someone else.
        tailShown = false;
        tail->Object().SetActive(false);
        return;
    }
    tailShown = true;
    // Further aside than it can lean without lying flat along the body, as for a hero the body was slid away from, it
    // leans down and aside toward him as far as it may.
    const float lean = farthestTipLean * pixels;
    const Vec2 tip{std::clamp(hero.x - base, -lean, lean), length - drop};
    tail->Object().SetActive(true);
    tail->GetRectTransform().SetAnchoredPosition(tailHome + (Vec2(base, at.min.y) - homeBase) / pixels);
    tail->SetTip(tip / pixels);
}

void SpeechBubblesView::OnLateUpdate() {
    FreeBubblesOfHeroesGone();
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t index = 0; index < byLine.size(); ++index)
        order.emplace_back(-byLine[index]->BodyArea(), index);
    std::ranges::sort(order);
    // The chat's lines are read where they are, and so is the name of the one the hero would talk to: the bubbles make
    // way for them as for each other.
    if (!std::exchange(lookedForChat, true))
        chat = Scenes().Find<ChatMessagesView>();
    std::vector<Rect> placed = keptOffPlates;
    if (chat)
        if (const std::optional<Rect> lines = chat->ShownRect())
            placed.push_back(*lines);
    std::vector<Rect> standing = characters;
    if (!order.empty() && heroAsDrawn)
        if (const std::optional<Rect> drawn = heroAsDrawn())
            standing.push_back(*drawn);
    for (const auto& [area, index] : order) {
        const Ref<SpeechBubbleView>& view = byLine[index];
        view->Follow(placed, standing);
        if (const std::optional<Rect> shown = view->ShownRect())
            placed.push_back(*shown);
    }
}

void SpeechBubblesView::FreeBubblesOfHeroesGone() {
    std::erase_if(activeViews, [](const auto& entry) {
        if (!entry.second->HasLostItsHero())
            return false;
        entry.second->Object().Destroy();
        return true;
    });
    std::erase_if(byLine, [](const Ref<SpeechBubbleView>& view) { return view->Object().IsDestroyed(); });
}

void SpeechBubblesView::AddShownTo(std::vector<Rect>& taken) const {
    for (const auto& [target, view] : activeViews)
        if (const std::optional<Rect> shown = view->ShownRect())
            taken.push_back(*shown);
}

void SpeechBubblesView::ShowMessage(SceneObject& target, const ChatMessage& message) {
    FreeBubblesOfHeroesGone();
    Ref<SpeechBubbleView>& view = activeViews[&target];
    if (!view) {
        view = Instantiate(viewPrefab, &Object());
        view->Initialize(target, labelOffset, keptClear);
    }
    std::erase(byLine, view);
    byLine.push_back(view);
    view->SetChatMessage(message);
}

} // namespace tolvaris
