#include "game/chat/SpeechBubblesView.h"

#include "engine/anim/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/chat/ChatText.h"

namespace tolvaris {
namespace {

constexpr float scaleSeconds = 0.4f;

} // namespace

void SpeechBubbleView::Initialize(SceneObject& followed, Vec3 worldOffset) {
    target = &followed;
    offset = worldOffset;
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

void SpeechBubbleView::Follow() {
    const Camera* const camera = Camera::Main(Scenes());
    if (!camera || !target || target->IsDestroyed())
        return;
    const Vec3 point = camera->WorldToScreenPoint(target->Position() + offset);
    // A point behind the camera would be mirrored onto the screen.
    bubble->SetActive(point.z > 0);
    if (point.z > 0)
        Object().SetPosition({point.x, point.y, 0});
}

void SpeechBubblesView::ShowMessage(SceneObject& target, const ChatMessage& message) {
    Ref<SpeechBubbleView>& view = activeViews[&target];
    if (!view) {
        view = Instantiate(viewPrefab, &Object());
        view->Initialize(target, labelOffset);
    }
    view->SetChatMessage(message);
}

} // namespace tolvaris
