#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/chat/SpeechBubblesPresenter.h"

#include <map>

namespace tolvaris {

class ColorLookup;
class Label;

/// One hero's bubble. Between lines it is scaled to nothing.
class SpeechBubbleView final : public Component {
public:
    /// Follows the point that lies `worldOffset` from the object.
    void Initialize(SceneObject& followed, Vec3 worldOffset);
    void SetChatMessage(const ChatMessage& message);

private:
    void OnLateUpdate() override { Follow(); }
    void OnDestroyed() override { target = nullptr; }
    void Follow();

    float showDuration = 5;
    float shakeMagnitude = 10;
    Ref<Label> label;
    Ref<SceneObject> bubble;
    std::shared_ptr<const ColorLookup> colorLookup;
    SCENE_MEMBERS(SpeechBubbleView, Component, showDuration, shakeMagnitude, label, bubble, colorLookup)

    Ref<SceneObject> target;
    Vec3 offset{0};
    Tween currentSequence;
};

/// A layer of bubbles, on a canvas that comes after the camera's mover in its scene.
class SpeechBubblesView final : public Component, public ISpeedBubblesView {
public:
    void ShowMessage(SceneObject& target, const ChatMessage& message) override;

private:
    Template<SpeechBubbleView> viewPrefab;
    Vec3 labelOffset{0};
    SCENE_MEMBERS(SpeechBubblesView, Component, viewPrefab, labelOffset)

    /// Each bubble keeps its key alive.
    std::map<const SceneObject*, Ref<SpeechBubbleView>> activeViews;
};

} // namespace tolvaris
