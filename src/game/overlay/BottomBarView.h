/*
 * Holds cards for new and changed items in a queue and, while no popup is open, releases them one
 * by one at the hero button.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/overlay/BottomBarPresenter.h"

#include <deque>

namespace tolvaris {

class InventoryItemVisual;
class SimpleButton;

class BottomBarView final : public Component, public IBottomBarView {
public:
    // Keeps a plain pointer without owning the stack, which must therefore outlive the view's
    // updates.
    void Initialize(IPopupStack& stack) override { popupStack = &stack; }
    void SetSelected(SceneName scene) override;
    void SetVisible(bool visible) override { SetActive(visible); }
    void EnqueueItemVisual(EvaluatedItemPtr item) override { itemVisualQueue.push_back(std::move(item)); }
    PipBadgeView& HeroScreenPipBadge() const override { return *heroScreenPipBadge; }
    PipBadgeView& HubScreenPipBadge() const override { return *hubScreenPipBadge; }

private:
    void OnLoaded() override;
    void OnUpdate() override;

    Ref<SimpleButton> worldButton, heroButton, hubButton, houseButton, shopButton;
    Template<InventoryItemVisual> itemVisual;
    Ref<PipBadgeView> heroScreenPipBadge, hubScreenPipBadge;
    SCENE_MEMBERS(BottomBarView, Component, worldButton, heroButton, hubButton, houseButton, shopButton, itemVisual,
                  heroScreenPipBadge, hubScreenPipBadge)

    std::deque<EvaluatedItemPtr> itemVisualQueue;
    /// The card that flew last, which makes way for the next.
    Ref<InventoryItemVisual> lastVisual;
    // Unscaled seconds until the next card: 0.5 before a run's first, then a random 0.25 to 0.5.
    float itemVisualTimer = 0;
    IPopupStack* popupStack = nullptr;
    // Drops when the queue empties or a popup opens, so the next run starts with the full 0.5
    // again.
    bool isPlaying = false;
};

} // namespace tolvaris
