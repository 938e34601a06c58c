#include "game/chat/SpeechBubblesView.h"

#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/chat/ChatText.h"

#include <algorithm>

namespace tolvaris {
namespace {

constexpr float scaleSeconds = 0.4f;
/// How far in from the body's side the tail may sit, in units: the body's corner radius and the tail's half width.
constexpr float tailRoom = 56;

} // namespace

void SpeechBubbleView::Initialize(SceneObject& followed, Vec3 worldOffset, const std::vector<Rect>& clearOf) {
    target = &followed;
    offset = worldOffset;
    keepClearOf = &clearOf;
    if (body)
        bodyHome = RectOf(*body).AnchoredPosition();
    if (tail)
        tailHome = RectOf(*tail).AnchoredPosition();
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

void SpeechBubbleView::Follow() {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || !target || target->IsDestroyed())
        return;
    const Vec3 point = camera->WorldToScreenPoint(target->Position() + offset);
    // A point behind the camera would be mirrored onto the screen.
    bubble->SetActive(point.z > 0);
    if (point.z > 0) {
        Object().SetPosition({point.x, point.y, 0});
        KeepOnScreen();
    }
}

void SpeechBubbleView::KeepOnScreen() {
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
    rect.SetAnchoredPosition(bodyHome + slide / pixels);
    if (!tail || tail->IsDestroyed())
        return;

    // The tail leaves the hero's point only when the body cannot reach over it.
    const float point = home.Center().x;
    const float room = std::min(tailRoom * pixels, home.Width() / 2);
    const float lean = std::clamp(point, home.min.x + slide.x + room, home.max.x + slide.x - room) - point;
    RectOf(*tail).SetAnchoredPosition(tailHome + Vec2(lean / pixels, 0));
}

void SpeechBubblesView::FreeBubblesOfHeroesGone() {
    std::erase_if(activeViews, [](const auto& entry) {
        if (!entry.second->HasLostItsHero())
            return false;
        entry.second->Object().Destroy();
        return true;
    });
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
    view->SetChatMessage(message);
}

} // namespace tolvaris
