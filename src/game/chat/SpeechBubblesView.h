#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/chat/SpeechBubblesPresenter.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tolvaris {

class ChatMessagesView;
class ColorLookup;
class Label;
class Arrowhead;

/// One hero's bubble. Between lines it is scaled to nothing.
class SpeechBubbleView final : public Component {
public:
    /// Follows the point that lies `worldOffset` from the object, keeping its body off `keepClearOf`, in pixels.
    void Initialize(SceneObject& followed, Vec3 worldOffset, const std::vector<Rect>& keepClearOf);
    void SetChatMessage(const ChatMessage& message);
    /// Its hero has gone, or is out of the zone and says nothing more.
    bool HasLostItsHero() const;
    /// What stands for its hero, which it follows; null once that has gone.
    const SceneObject* Speaker() const { return target.Get(); }
    /// Where its body is drawn, in pixels; none while it is hidden or still coming up.
    std::optional<Rect> ShownRect() const;
    /// The room that its body takes, in units, whether it is shown or not.
    float BodyArea() const;
    /// Goes to its hero, keeping its body off the bubbles already placed this frame and, while he is past the screen's
    /// side, off the others standing in view, in pixels.
    /// `names` tells where the name of each of `characters` shows, where it does.
    void Follow(const std::vector<Rect>& otherBubbles = {}, const std::vector<Rect>& characters = {},
                const std::vector<std::optional<Rect>>& names = {});

private:
    void OnDestroyed() override { target = nullptr; }
    /// Slides the body onto the screen, off the HUD and off the other bubbles, to the nearest place from which its tail
    /// reaches the hero without crossing anyone else's head; held at the side for one past it, off everyone else.
    void KeepOnScreen(const std::vector<Rect>& otherBubbles, const std::vector<Rect>& characters,
                      const std::vector<std::optional<Rect>>& names);
    /// Whether the hero at this point, in pixels, is past the screen's side: by a little more to be held there, by a
    /// little less to come back, so that one walking by the side does not make the bubble jump.
    bool IsPastTheSide(Vec2 hero);
    /// Hangs the tail from the straight part of the lower edge of the body drawn at `at`, as near the hero's point as
    /// it can, with its point at him; while he is past the screen's side, out at that side.
    /// `homeBase` is where the tail hangs when the body is over the hero, in pixels.
    void PointTail(const Rect& at, Vec2 hero, Vec2 homeBase);
    /// Where the middle of the tail's base may lie on the lower edge of the body drawn at `at`, in pixels.
    std::pair<float, float> TailRange(const Rect& at) const;
    /// The middle of the tail's base nearest the hero's point, in pixels.
    float TailBase(const Rect& at, float heroX) const;
    float TailLength() const;
    /// How far aside the tail may lean when its point lies `drop` below the body, in pixels.
    float TailLean(float drop) const;
    /// Where the tail's point is at the hero from the body drawn at `at`, in pixels; none where it cannot reach him.
    std::optional<Vec2> TailPoint(const Rect& at, Vec2 hero) const;

    float showDuration = 5;
    float shakeMagnitude = 10;
    Ref<Label> label;
    Ref<SceneObject> bubble;
    /// The box around the text and the tail under it, both inside `bubble`.
    Ref<SceneObject> body;
    Ref<Arrowhead> tail;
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
    /// The round corners of the body, in units, which the tail keeps clear of.
    float cornerRadius = 0;
    bool heldAtTheSide = false;
    /// How far the body is drawn from where it sits over the hero, in units, on its way to where it goes.
    Vec2 shownSlide{0};
    bool gliding = false;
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
    /// Where the names are that never give way to a bubble, with the room to keep around them, in pixels: the bubbles
    /// move off them as off each other.
    void KeepOffPlates(std::vector<Rect> plates) { keptOffPlates = std::move(plates); }
    /// Where those in view stand, from their feet to the points over their heads, in pixels: a bubble's tail crosses
    /// none of their heads but its own speaker's, and one held at the screen's side, whose tail cannot reach him, keeps
    /// off all of them.
    /// `hero` tells where the hero is drawn, who has no plate to stand by; it is asked only while a bubble shows.
    /// `names` tells where the name over each of them shows, where it does: a tail that reaches down to one of them
    /// ends on his name rather than across it.
    void KeepOffCharacters(std::vector<Rect> standing, std::vector<std::optional<Rect>> names,
                           std::function<std::optional<Rect>()> hero) {
        characters = std::move(standing);
        characterNames = std::move(names);
        heroAsDrawn = std::move(hero);
    }

private:
    /// Places every bubble, the larger first and among those of a size the one with the older line: a smaller or
    /// newer one makes way, since it finds room more easily and moves no text that is being read.
    void OnLateUpdate() override;
    /// Also before each new bubble, since a hidden layer has no updates.
    void FreeBubblesOfHeroesGone();

    Template<SpeechBubbleView> viewPrefab;
    Vec3 labelOffset{0};
    SCENE_MEMBERS(SpeechBubblesView, Component, viewPrefab, labelOffset)

    /// Each bubble keeps its key alive, until the bubble is freed.
    std::map<const SceneObject*, Ref<SpeechBubbleView>> activeViews;
    /// The same bubbles, from the one whose line came first.
    std::vector<Ref<SpeechBubbleView>> byLine;
    std::vector<Rect> keptClear;
    std::vector<Rect> keptOffPlates;
    std::vector<Rect> characters;
    std::vector<std::optional<Rect>> characterNames;
    std::function<std::optional<Rect>()> heroAsDrawn;
    /// The overlay's chat window, looked for once.
    Ref<ChatMessagesView> chat;
    bool lookedForChat = false;
};

} // namespace tolvaris
