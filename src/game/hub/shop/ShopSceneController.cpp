/*
 * Runs the shop scene: Initialize builds its one screen while the scene is hidden, Show refreshes
 * the offers and reveals it, and OnDestroyed lets the screen go. Initialize has to come first,
 * because Show uses pointers that only it sets.
 */
#include "game/hub/shop/ShopSceneController.h"

#include "game/hub/shop/ShopScreenView.h"
#include "game/overlay/TopCurrencyView.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {

void ShopSceneController::Initialize(IGameClient& client, ClientState& state, IPopupStack& popupStack,
                                     IItemPreviewManager& itemPreviewManager, IAnnouncements& announcements,
                                     const IServerTime& serverTime) {
    clientState = &state;
    SetActive(false);
    topCurrencyView->Initialize(state, serverTime);
    shopScreen =
        MakeRef<ShopScreenPresenter>(shopScreenView, popupStack, client, state, itemPreviewManager, announcements);
    screenManager.RegisterScreen(shopScreen);
    // ChangeScreen picks the screen by its type, so registration comes first. The result is
    // dropped: nothing here waits for the change.
    Ignore(screenManager.ChangeScreen<ShopScreenPresenter>());
}

void ShopSceneController::Show() {
    clientState->analyticsManager->TrackFunnelEvent("shop_opened");
    // Done before the scene becomes active, so that it does not appear with old cost labels.
    shopScreen->RefreshOffers();
    SetActive(true);
}

void ShopSceneController::OnDestroyed() {
    screenManager = {};
    shopScreen = nullptr;
}

} // namespace tolvaris
