#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/ISceneNavigation.h"

namespace tolvaris {

class IPopupStack;
class PipBadgeView;

class IBottomBarView : public virtual RefCounted {
public:
    Event<SceneName> sceneButtonClicked;

    virtual void Initialize(IPopupStack& popupStack) = 0;
    virtual void SetSelected(SceneName scene) = 0;
    virtual void SetVisible(bool visible) = 0;
    /// The item's card flies to the hero button once no popup is open.
    virtual void EnqueueItemVisual(EvaluatedItemPtr item) = 0;
    virtual PipBadgeView& HeroScreenPipBadge() const = 0;
    virtual PipBadgeView& HubScreenPipBadge() const = 0;
};

/// The bar that switches between the scenes of a session. It starts hidden.
class BottomBarPresenter final : public RefCounted {
public:
    BottomBarPresenter(Ref<IBottomBarView> view, ISceneNavigation& sceneNavigation, ClientState& clientState,
                       IPopupStack& popupStack);

    void SetVisible(bool visible) { view->SetVisible(visible); }

private:
    void OnSceneButtonClicked(SceneName scene);
    void OnItemChanged(const EvaluatedItemPtr& item) { view->EnqueueItemVisual(item); }

    Ref<IBottomBarView> view;
    ISceneNavigation& sceneNavigation;
    Subscriptions subscriptions;
};

} // namespace tolvaris
