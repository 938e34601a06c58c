/*
 * Declares the controller that owns the shop's screen presenter and ties it to the scene's views.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/SceneController.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class IItemPreviewManager;
class IPopupStack;
class ShopScreenPresenter;
class ShopScreenView;
class TopCurrencyView;

class ShopSceneController final : public SceneController<SceneName::Shop> {
public:
    // Keeps a pointer to `state`, which therefore has to outlive this controller's use of it. Must
    // run before Show.
    void Initialize(IGameClient& client, ClientState& state, IPopupStack& popupStack,
                    IItemPreviewManager& itemPreviewManager, IAnnouncements& announcements,
                    const IServerTime& serverTime);
    void Show() override;

private:
    void OnDestroyed() override;

    Ref<ShopScreenView> shopScreenView;
    Ref<TopCurrencyView> topCurrencyView;
    SCENE_MEMBERS(ShopSceneController, Component, shopScreenView, topCurrencyView)

    ClientState* clientState = nullptr;
    ScreenManager screenManager;
    // Also handed to screenManager, so OnDestroyed clears both. Null before Initialize and after
    // OnDestroyed.
    Ref<ShopScreenPresenter> shopScreen;
};

} // namespace tolvaris
