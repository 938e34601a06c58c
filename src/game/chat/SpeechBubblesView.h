#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/chat/SpeechBubblesPresenter.h"

#include <map>
#include <optional>
#include <vector>

namespace tolvaris {

class ColorLookup;
class Label;

/// One hero's bubble. Between lines it is scaled to nothing.
class SpeechBubbleView final : public Component {
public:
    /// Follows the point that lies `worldOffset` from the object, keeping its body off `keepClearOf`, in pixels.
    void Initialize(SceneObject& followed, Vec3 worldOffset, const std::vector<Rect>& keepClearOf);
    void SetChatMessage(const ChatMessage& message);
    /// Its hero has gone, or is out of the zone and says nothing more.
    bool HasLostItsHero() const;
    /// Where its body is drawn, in pixels; none while it is hidden or still coming up.
    std::optional<Rect> ShownRect() const;

private:
    void OnLateUpdate() override { Follow(); }
    void OnDestroyed() override { target = nullptr; }
    void Follow();
    /// Slides the body onto the screen and off the HUD; the tail stays at the hero while the body is over it.
    void KeepOnScreen();

    float showDuration = 5;
    float shakeMagnitude = 10;
    Ref<Label> label;
    Ref<SceneObject> bubble;
    /// The box around the text and the tail under it, both inside `bubble`.
    Ref<SceneObject> body;
    Ref<SceneObject> tail;
    /// The room kept between the body and the edges of the screen, in units.
    float screenMargin = 16;
    std::shared_ptr<const ColorLookup> colorLookup;
    SCENE_MEMBERS(SpeechBubbleView, Component, showDuration, shakeMagnitude, label, bubble, body, tail, screenMargin,
                  colorLookup)

    Ref<SceneObject> target;
    Vec3 offset{0};
    const std::vector<Rect>* keepClearOf = nullptr;
    /// Where the body sits before it is slid onto the screen.
    Vec2 bodyHome{0};
    Vec2 tailHome{0};
    Tween currentSequence;
};

/// A layer of bubbles, on a canvas that comes after the camera's mover in its scene. A bubble lasts as long as its hero
/// stays in the zone, so that the layer holds no more bubbles than there are heroes about.
class SpeechBubblesView final : public Component, public ISpeedBubblesView {
public:
    void ShowMessage(SceneObject& target, const ChatMessage& message) override;
    /// Where the HUD is, in pixels, which the bubbles keep off.
    void KeepClearOf(std::vector<Rect> hud) { keptClear = std::move(hud); }
    /// Adds where the bubbles are, in pixels, to `taken`.
    void AddShownTo(std::vector<Rect>& taken) const;

private:
    void OnLateUpdate() override { FreeBubblesOfHeroesGone(); }
    /// Also before each new bubble, since a hidden layer has no updates.
    void FreeBubblesOfHeroesGone();

    Template<SpeechBubbleView> viewPrefab;
    Vec3 labelOffset{0};
    SCENE_MEMBERS(SpeechBubblesView, Component, viewPrefab, labelOffset)

    /// Each bubble keeps its key alive, until the bubble is freed.
    std::map<const SceneObject*, Ref<SpeechBubbleView>> activeViews;
    std::vector<Rect> keptClear;
};

} // namespace tolvaris
