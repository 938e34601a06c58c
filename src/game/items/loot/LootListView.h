#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

#include <optional>
#include <vector>

namespace tolvaris {

class ColorLookup;
class CommonLookup;
class LootedItemView;

/// The column of toasts that tells what the hero has picked up. Its template is "items/LootList".
class LootListView final : public Component {
public:
    void SpawnItem(const EvaluatedItem& item, int count);
    /// Any type but "gold" and "gems" counts as energy.
    void SpawnCurrency(std::string_view type, int count);
    void SpawnXP(int count);
    /// Where the toasts lie, in pixels, each at its full size: one that is still growing or already shrinking too.
    std::vector<Rect> ToastRects() const;
    /// What the player watches in the world this frame, in pixels, such as the ring round the one the hero deals with:
    /// toasts that would lie on it stand on the other side of the screen, where they do not, until they have all gone.
    /// Given again each frame.
    void KeepOff(std::vector<Rect> rects) { keptOff = std::move(rects); }
    /// The top of the open chat window, in pixels, while it is open: the toasts stand above it, as it would cut them,
    /// and back in their own place once it has closed. Given again each frame.
    void StandAbove(std::optional<float> top) { standAbove = top; }
    /// What the HUD draws, in pixels, while the chat window is open: the toasts rise over it no higher than the bars
    /// at the top of the screen that lie over their column, nor than any of those has stood since it opened. Given
    /// again each frame.
    void StandBelow(std::vector<Rect> drawn) { hud = std::move(drawn); }

private:
    void OnUpdate() override;
    /// Of the column that the toasts stand in now, where they lie, in pixels, each at its full size.
    std::vector<Rect> ToastRectsIn(const SceneObject& column) const;
    /// The column that new toasts join.
    SceneObject& Column() const { return onOtherSide && otherSide ? *otherSide : *layoutGroup; }
    /// Moves the toasts to the other side when they would lie on what the player watches and would not there.
    void KeepClear();
    void RiseOverTheChat();
    /// The lowest foot of the bars that have stood over the span across the screen that the toasts take, in pixels.
    float CeilingOverTheToasts(const Rect& room);
    /// Moves the room a step towards standing `rise` units above its own place.
    void Glide(float rise);
    /// `toGo`: pixels that the room has still to rise, or to sink where negative.
    void HideUnder(std::optional<float> windowTop, float toGo);
    void FaceTheEdge(SceneObject& toast) const;
    /// `counted`: the toast shows the count even when it is 1.
    void Spawn(const std::string& name, const Sprite& icon, Color color, int count, bool counted = false);

    Ref<SceneObject> layoutGroup;
    /// The column on the screen's other side, its toasts lined up along that edge.
    Ref<SceneObject> otherSide;
    Template<LootedItemView> itemPrefab;
    std::shared_ptr<const ColorLookup> colorLookup;
    /// Seconds for which a toast stays at full size.
    float showDuration = 0;
    /// Where set, the currencies show the pictures of their models, and the sprites below stand in for them elsewhere.
    std::shared_ptr<const CommonLookup> commonLookup;
    Sprite goldIcon, gemIcon, energyIcon, xpIcon;
    SCENE_MEMBERS(LootListView, Component, layoutGroup, otherSide, itemPrefab, colorLookup, showDuration, commonLookup,
                  goldIcon, gemIcon, energyIcon, xpIcon)

    std::vector<Rect> keptOff;
    bool onOtherSide = false;
    std::optional<float> standAbove;
    std::vector<Rect> hud;
    /// Where the toasts' room stands on its own, before it rises over the chat.
    std::optional<Vec2> ownPlace;
    /// Where the bars above the toasts' own place have stood since the chat window opened, in pixels, those that
    /// overlap taken as one.
    std::vector<Rect> barsWhileOpen;
    /// How far across the screen from their edge the toasts of the last burst reached, in pixels.
    std::optional<float> reach;
    /// Units that the room stands above its own place now, and how fast it moves there, in units a second.
    float risen = 0;
    float riseSpeed = 0;
};

} // namespace tolvaris
