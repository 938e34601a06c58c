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

void SpeechBubbleView::Initialize(SceneObject& followed, Vec3 worldOffset) {
    target = &followed;
    offset = worldOffset;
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
    if (!body || body->IsDestroyed())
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
    const Vec2 slide{std::max(margin - home.min.x, 0.0f) - std::max(home.max.x - (screen.x - margin), 0.0f),
                     -std::max(home.max.y - (screen.y - margin), 0.0f)};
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

void SpeechBubblesView::ShowMessage(SceneObject& target, const ChatMessage& message) {
    FreeBubblesOfHeroesGone();
    Ref<SpeechBubbleView>& view = activeViews[&target];
    if (!view) {
        view = Instantiate(viewPrefab, &Object());
        view->Initialize(target, labelOffset);
    }
    view->SetChatMessage(message);
}

} // namespace tolvaris
