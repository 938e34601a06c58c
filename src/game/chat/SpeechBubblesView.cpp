#include "game/chat/SpeechBubblesView.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Segments.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Arrowhead.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatMessagesView.h"
#include "game/chat/ChatText.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace tolvaris {
namespace {

constexpr float scaleSeconds = 0.4f;
/// How far the tail's point may lie to the side of the middle of its base, in units, over and above how far it reaches
/// down: further, and it would lie flat along the body rather than point.
constexpr float farthestTipLean = 40;
/// How far below the body the tail's point may lie, in tail lengths: further, it reads as a line more than a tail.
constexpr float farthestTipDrop = 12;
/// How far below the body the tail's point lies at the least, in tail lengths: shorter, it is too blunt to point.
constexpr float shortestTail = 0.75f;
/// The share of a character's height, from the point over his head down, that a tail does not cross.
constexpr float headShare = 1.0f / 3;
/// How far past the screen's side, or within it, a speaker must be for his tail to go or to come back, in units.
constexpr float sideHysteresis = 12;
/// How much of a character's height is kept free over his head, over and above the bubbles' usual gap.
constexpr float headroom = 0.5f;
/// How many times dearer a step away from the screen's side is than one along it, for a bubble held there.
constexpr float alongTheSide = 4;
/// How far over a character's head, from the point over it, a body reads as his line, in his heights.
constexpr float overHead = 0.85f;
/// How far over a character's head a tail reaching down to it ends, in his heights.
constexpr float aboveTheHead = 0.1f;
/// How many times nearer its own speaker's head than another's a body lying over that one must be to read as his.
constexpr float clearlyNearer = 1.25f;
/// How quickly a body glides to a new place, in shares of the way a second, and at the most, in units a second.
constexpr float glideRate = 10;
constexpr float glideSpeed = 540;
/// How far, in units, a body glides at the most: further, it would be seen for long where it does not belong.
constexpr float glideFarthest = 300;
/// How far what is drawn of a character reaches past where he stands, to the sides and below, in his heights.
constexpr float standReach = 0.15f;

} // namespace

void SpeechBubbleView::Initialize(SceneObject& followed, Vec3 worldOffset, const std::vector<Rect>& clearOf) {
    target = &followed;
    offset = worldOffset;
    keepClearOf = &clearOf;
    if (body) {
        bodyHome = RectOf(*body).AnchoredPosition();
        if (const Image* const box = body->GetComponent<Image>())
            cornerRadius = box->Radius();
    }
    if (tail)
        tailHome = tail->GetRectTransform().AnchoredPosition();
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

void SpeechBubbleView::Follow(const std::vector<Rect>& otherBubbles, const std::vector<Rect>& characters,
                              const std::vector<std::optional<Rect>>& names) {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || !target || target->IsDestroyed())
        return;
    const Vec3 point = camera->WorldToScreenPoint(target->Position() + offset);
    // A point behind the camera would be mirrored onto the screen.
    bubble->SetActive(point.z > 0);
    if (point.z > 0) {
        Object().SetPosition({point.x, point.y, 0});
        KeepOnScreen(otherBubbles, characters, names);
    }
}

bool SpeechBubbleView::IsPastTheSide(Vec2 hero) {
    const float side = (heldAtTheSide ? -sideHysteresis : sideHysteresis) * bubble->WorldScale().x;
    heldAtTheSide = hero.x < -side || hero.x > GetPlatform().ScreenSize().x + side;
    return heldAtTheSide;
}

std::pair<float, float> SpeechBubbleView::TailRange(const Rect& at) const {
    const float pixels = bubble->WorldScale().x;
    const float halfBase = tail ? tail->GetRectTransform().Size().x * pixels / 2 : 0;
    const float nearest = at.min.x + cornerRadius * pixels + halfBase;
    const float farthest = at.max.x - cornerRadius * pixels - halfBase;
    return nearest <= farthest ? std::pair(nearest, farthest) : std::pair(at.Center().x, at.Center().x);
}

float SpeechBubbleView::TailBase(const Rect& at, float heroX) const {
    const auto [nearest, farthest] = TailRange(at);
    return std::clamp(heroX, nearest, farthest);
}

float SpeechBubbleView::TailLean(float drop) const {
    const float length = TailLength();
    return farthestTipLean * bubble->WorldScale().x + std::clamp(drop, length, farthestTipDrop * length);
}

float SpeechBubbleView::TailLength() const {
    return tail ? tail->GetRectTransform().Size().y * bubble->WorldScale().x : 0;
}

std::optional<Vec2> SpeechBubbleView::TailPoint(const Rect& at, Vec2 hero) const {
    const float length = TailLength();
    const float drop = at.min.y - hero.y;
    // Lowered onto him, the body still has the point over his head within it; further down, a tail hanging from it
    // points at whoever stands below.
    if (drop > farthestTipDrop * length || drop < -at.Height() ||
        std::abs(hero.x - TailBase(at, hero.x)) > TailLean(drop))
        return std::nullopt;
    // Close over him, or lowered onto him, it points at him from just under its edge.
    return Vec2(hero.x, std::min(hero.y, at.min.y - shortestTail * length));
}

void SpeechBubbleView::KeepOnScreen(const std::vector<Rect>& otherBubbles, const std::vector<Rect>& characters,
                                    const std::vector<std::optional<Rect>>& names) {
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
    const Vec2 hero(Object().Position());
    const bool held = IsPastTheSide(hero);
    // Held at a side, it leaves room at that side for its tail, which points out at it.
    const float pointer = held ? TailLength() : 0;
    const float leftMargin = margin + (held && hero.x < screen.x / 2 ? pointer : 0);
    const float rightMargin = margin + (held && hero.x > screen.x / 2 ? pointer : 0);
    Vec2 slide{std::max(leftMargin - home.min.x, 0.0f) - std::max(home.max.x - (screen.x - rightMargin), 0.0f),
               -std::max(home.max.y - (screen.y - margin), 0.0f)};
    // Off each button it lies on: to the nearer side where it still fits on the screen, or else below it.
    for (const Rect& other : *keepClearOf) {
        const Rect at{home.min + slide, home.max + slide};
        if (!other.Overlaps({at.min - margin, at.max + margin}))
            continue;
        const float left = other.min.x - margin - at.max.x, right = other.max.x + margin - at.min.x;
        const bool leftFits = at.min.x + left >= leftMargin, rightFits = at.max.x + right <= screen.x - rightMargin;
        if (leftFits && (!rightFits || -left <= right))
            slide.x += left;
        else if (rightFits)
            slide.x += right;
        else
            slide.y += std::min(other.min.y - margin - at.max.y, 0.0f);
    }
    const float gap = margin / 2;
    const Rect start{home.min + slide, home.max + slide};
    const Rect onScreen{{0, 0}, screen};
    const float reachAside = TailLean(farthestTipDrop * TailLength()) + start.Width();
    const Rect reachable{{hero.x - reachAside, hero.y - start.Height() - gap},
                         {hero.x + reachAside, hero.y + farthestTipDrop * TailLength() + start.Height() + gap}};
    // Where the others in view stand, their heads, and the space over each, where a body reads as his line; but not
    // the speaker's own: where he stands in view too, he is told by his feet.
    std::vector<Rect> stands, heads;
    std::vector<std::pair<Rect, Vec2>> overs;
    Vec2 ownHead = hero;
    std::optional<Rect> ownHeadRect, ownName;
    if (const Camera* const camera = Camera::Main(Scenes()); camera && target) {
        const Vec2 feet(camera->WorldToScreenPoint(target->Position()));
        for (std::size_t index = 0; index < characters.size(); ++index) {
            const Rect& standing = characters[index];
            if (glm::distance(Vec2(standing.Center().x, standing.min.y), feet) <= margin) {
                // Over his name, where it shows, which tells whose line it is as well as he does.
                const std::optional<Rect> name = index < names.size() ? names[index] : std::nullopt;
                ownName = name;
                ownHead = name && name->min.y < hero.y
                              ? Vec2(name->Center().x, name->max.y + gap / 2)
                              : Vec2(standing.Center().x, standing.max.y + aboveTheHead * standing.Height());
                ownHeadRect = Rect{{standing.min.x, standing.max.y - headShare * standing.Height()}, standing.max};
                continue;
            }
            // Where he stands is told by his feet and the point over his head: what is drawn of him reaches a little
            // further, his feet below the point on the ground and his arms and what he holds to the sides.
            const float reach = standReach * standing.Height();
            const Rect stand{{standing.min.x - reach, standing.min.y - reach},
                             {standing.max.x + reach, standing.max.y + headroom * standing.Height()}};
            const Vec2 top(standing.Center().x, standing.max.y);
            const Rect head{{standing.min.x - reach, standing.max.y - headShare * standing.Height()},
                            {standing.max.x + reach, standing.max.y}};
            const Rect over{head.min, {head.max.x, top.y + overHead * standing.Height()}};
            // Only those near enough to matter are looked at: those on the screen for a body held at its side, and
            // for one in view those that a body from which its tail reaches him could lie over.
            if (held && stand.Overlaps(onScreen))
                stands.push_back(stand);
            else if (!held && over.Overlaps(reachable)) {
                heads.push_back(head);
                overs.emplace_back(over, top);
            }
        }
    }
    // Held at the side for a hero past it, no tail can reach him: over someone else's head, or just above it, the
    // body would read as his, and it keeps off all of them.
    std::vector<Rect> others = otherBubbles;
    if (held)
        others.insert(others.end(), stands.begin(), stands.end());
    const auto onABubble = [&](const Rect& at) {
        return std::ranges::any_of(others,
                                   [&](const Rect& other) { return other.Overlaps({at.min - gap, at.max + gap}); });
    };
    // In view, the body goes only where its tail reaches him, crossing no other bubble and nobody else's head on the
    // way; and it lies over nobody else's head nearer to his than to its own speaker's, for a box over someone reads
    // as his whatever its tail says.
    const auto liesOverAnother = [&](const Rect& at) {
        const Vec2 from(at.Center().x, at.min.y);
        const float own = glm::distance(from, ownHead);
        return std::ranges::any_of(overs, [&](const std::pair<Rect, Vec2>& over) {
            return over.first.Overlaps(at) && glm::distance(from, over.second) <= clearlyNearer * own;
        });
    };
    const auto readsAsHis = [&](const Rect& at) {
        if (held)
            return true;
        // Lowered onto him, it would hide the one who speaks.
        const std::optional<Vec2> point = TailPoint(at, hero);
        if (!point || (ownHeadRect ? ownHeadRect->Overlaps(at) : at.min.y < hero.y))
            return false;
        const float base = TailBase(at, hero.x), halfBase = tail ? tail->GetRectTransform().Size().x * pixels / 2 : 0;
        const auto crosses = [&](const Rect& other) {
            return SegmentCrosses({base - halfBase, at.min.y}, *point, other) ||
                   SegmentCrosses({base + halfBase, at.min.y}, *point, other);
        };
        return !liesOverAnother(at) && std::ranges::none_of(heads, crosses) &&
               std::ranges::none_of(otherBubbles, crosses);
    };
    const auto fits = [&](const Rect& at) {
        return at.min.x >= leftMargin - 0.5f && at.max.x <= screen.x - rightMargin + 0.5f && at.min.y >= margin &&
               at.max.y <= screen.y - margin && !onABubble(at) &&
               std::ranges::none_of(*keepClearOf, [&](const Rect& hud) { return hud.Overlaps(at); });
    };
    // Off the bubbles placed before it, and those others, by the shortest way, beside, above or below them, to a place
    // that is free of them, of the HUD and of the screen's edges; above rather than below, where both are as near. Held
    // at the side, it keeps to the side, going up or down along it rather than away from it.
    if (!fits(start) || !readsAsHis(start)) {
        std::vector<float> across{0}, up{0};
        // Only what lies where the body could go gives places to try: for one in view, where its tail reaches him
        // from; for one held at the side, along that side.
        const bool toTheRight = hero.x > screen.x / 2;
        const float strip = 2 * start.Width() + margin;
        const Rect region =
            held ? Rect{{toTheRight ? screen.x - strip : 0, 0}, {toTheRight ? screen.x : strip, screen.y}} : reachable;
        const auto edgesOf = [&](const Rect& other, float room) {
            if (!other.Overlaps({region.min - room, region.max + room}))
                return;
            across.insert(across.end(), {other.min.x - room - start.max.x, other.max.x + room - start.min.x});
            up.insert(up.end(), {other.max.y + room - start.min.y, other.min.y - room - start.max.y});
        };
        for (const Rect& other : others)
            edgesOf(other, gap);
        for (const Rect& hud : *keepClearOf)
            edgesOf(hud, 0);
        if (!held) {
            // Where its tail would just reach him, leaning or reaching down as far as it may, and over him.
            const auto [nearest, farthest] = TailRange(start);
            const float length = TailLength();
            across.push_back(hero.x - start.Center().x);
            for (const float drop : {length, 2 * length, 4 * length, 8 * length, farthestTipDrop * length}) {
                up.push_back(hero.y + drop - start.min.y);
                across.insert(across.end(), {hero.x + TailLean(drop) - nearest, hero.x - TailLean(drop) - farthest});
            }
            for (const auto& [over, top] : overs)
                edgesOf(over, gap);
        }
        // The nearest place where the line reads as his; else, where none is free, the nearest where the tail still
        // reaches him; else the nearest free one.
        for (std::vector<float>* const steps : {&across, &up}) {
            std::ranges::sort(*steps);
            steps->erase(std::unique(steps->begin(), steps->end()), steps->end());
        }
        std::vector<std::pair<float, Vec2>> moves;
        moves.reserve(across.size() * up.size());
        for (const float x : across)
            for (const float y : up)
                moves.emplace_back(std::abs(x) * (held ? alongTheSide : 1) + std::abs(y) + (y < 0 ? 1 : 0), Vec2(x, y));
        // Taken nearest first from a heap, as the search mostly ends at one of the first few.
        const auto farther = [](const std::pair<float, Vec2>& a, const std::pair<float, Vec2>& b) {
            return std::tuple(a.first, a.second.x, a.second.y) > std::tuple(b.first, b.second.x, b.second.y);
        };
        std::ranges::make_heap(moves, farther);
        std::optional<Vec2> reads, reaches, free;
        for (auto end = moves.end(); end != moves.begin(); --end) {
            std::ranges::pop_heap(moves.begin(), end, farther);
            const Vec2 move = (end - 1)->second;
            const Rect at{start.min + move, start.max + move};
            if (!fits(at))
                continue;
            if (readsAsHis(at)) {
                reads = move;
                break;
            }
            if (!reaches && TailPoint(at, hero))
                reaches = move;
            if (!free)
                free = move;
        }
        if (const std::optional<Vec2> best = reads ? reads : reaches ? reaches : free)
            slide += *best;
    }
    // A body that must go elsewhere, as its speaker walks past the screen's side or past what it keeps off, glides
    // there rather than leaping, so that the eye follows it; one coming up, or sent far off, goes straight there.
    const Vec2 goal = slide / pixels, way = goal - shownSlide;
    const float step = std::min(glm::length(way) * glideRate, glideSpeed) * UnscaledDeltaTime();
    shownSlide =
        gliding && Object().LocalScale().x > 0.5f && glm::length(way) > step && glm::length(way) < glideFarthest
            ? shownSlide + way * (step / glm::length(way))
            : goal;
    gliding = true;
    rect.SetAnchoredPosition(bodyHome + shownSlide);
    // Where it lies over someone else's head after all, for want of a free place, its tail reaches down to its own
    // speaker's head: ending at the point over him, between the two, it would say little.
    const Rect placed{home.min + shownSlide * pixels, home.max + shownSlide * pixels};
    // Nor does it run on across his name where that has risen over the point it ends at: it ends just over the name.
    Vec2 aim = !held && ownHeadRect && liesOverAnother(placed) ? ownHead : hero;
    if (!held && ownName && ownName->min.y < aim.y + gap / 2 && ownName->max.y + gap / 2 > aim.y &&
        aim.x >= ownName->min.x && aim.x <= ownName->max.x)
        aim.y = ownName->max.y + gap / 2;
    PointTail(placed, aim, {home.Center().x, home.min.y});
}

void SpeechBubbleView::PointTail(const Rect& at, Vec2 hero, Vec2 homeBase) {
    if (!tail || tail->IsDestroyed())
        return;
    const float pixels = bubble->WorldScale().x, length = TailLength();
    tail->Object().SetActive(true);
    if (heldAtTheSide) {
        // A hero past the screen's side is not where any tail could point: one hanging down there ends on whoever
        // stands under the body, and reads as his line. It comes out of the middle of the body's side nearest him,
        // turned to point out at that side.
        const bool right = hero.x > GetPlatform().ScreenSize().x / 2;
        tail->Object().SetLocalEulerAngles({0, 0, right ? 90.0f : -90.0f});
        tail->GetRectTransform().SetAnchoredPosition(
            tailHome + (Vec2(right ? at.max.x : at.min.x, at.Center().y) - homeBase) / pixels);
        tail->SetTip(Vec2(0));
        return;
    }
    tail->Object().SetLocalEulerAngles(Vec3(0));
    // In view, it reaches him wherever the body could go; where no place let it, it leans and reaches as far as it
    // may toward him.
    const float base = TailBase(at, hero.x);
    const float drop = std::clamp(at.min.y - hero.y, shortestTail * length, farthestTipDrop * length);
    const float lean = TailLean(drop);
    const Vec2 tip{std::clamp(hero.x - base, -lean, lean), length - drop};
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
    std::vector<std::optional<Rect>> names = characterNames;
    names.resize(standing.size());
    if (!order.empty() && heroAsDrawn)
        if (const std::optional<Rect> drawn = heroAsDrawn()) {
            standing.push_back(*drawn);
            names.emplace_back();
        }
    for (const auto& [area, index] : order) {
        const Ref<SpeechBubbleView>& view = byLine[index];
        view->Follow(placed, standing, names);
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
