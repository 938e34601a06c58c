/*
 * Runs a vendor's sheet: it links the view's events to closing, item previews and buying, and
 * turns the camera to the vendor while the sheet is up. A purchase first reserves its cost in the
 * client state, then asks the server, and applies the reward only if the answer is a success. The
 * reservation ends on each way out, followed by a refresh of the cost labels. ShowVendorPopup
 * builds the presenter for a vendor in the world, whose view must have its state before the
 * constructor fills it.
 */
#include "game/items/vendor/VendorPopupPresenter.h"

#include "client/IGameClient.h"
#include "core/ScopeGuard.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/rewards/AppliedReward.h"
#include "domain/rewards/RewardCollection.h"
#include "game/items/IItemPreviewManager.h"
#include "game/items/vendor/VendorPopupView.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/ui/ICameraOverrideController.h"
#include "game/ui/popups/IPopupManager.h"
#include "protocol/Conversions.h"

namespace tolvaris {

namespace {

/// Lifts the vendor into the part of the screen that the popup leaves free.
constexpr Vec3 focusOffset{0, 0, -4};

} // namespace

VendorPopupPresenter::VendorPopupPresenter(IPopupStack& popupStack, Ref<IVendorPopupView> view,
                                           BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                           const WorldObjectBlueprint& worldObjectBlueprint,
                                           BlueprintPtr<VendorBlueprint> vendorBlueprint, ClientState& clientState,
                                           IGameClient& client, IItemPreviewManager& itemPreviewManager,
                                           ICameraOverrideController* cameraOverrideController,
                                           IAnnouncements& announcements)
    : PopupPresenterBase(view), popupStack(popupStack), view(view), worldObject(worldObject),
      vendorBlueprint(vendorBlueprint), client(client), clientState(clientState),
      cameraOverrideController(cameraOverrideController), announcements(announcements) {
    subscriptions += popupStack.outsideClicked.Subscribe(this, &VendorPopupPresenter::OnOutsideClicked);
    subscriptions += view->closeClicked.Subscribe(this, &VendorPopupPresenter::Close);
    subscriptions +=
        view->holdStarted.Subscribe(&itemPreviewManager, &IItemPreviewManager::ShowWithComparisonToCurrentlyEquipped);
    subscriptions += view->buyClicked.Subscribe(this, &VendorPopupPresenter::PerformBuy);
    // The view reads its client state here to build the rows, so its Initialize must have run
    // before this constructor.
    view->SetVendor(worldObjectBlueprint, *vendorBlueprint);
    if (worldObject && cameraOverrideController) {
        // A vendor at (10, 0, 5) after conversion puts the focus at (10, 0, 1).
        cameraOverrideController->SetFocus(ToKorvexVector(worldObject->position) + focusOffset);
        // The offset alone leaves the trader under a tall sheet on a short screen.
        cameraOverrideController->KeepAbovePopups(ToKorvexVector(worldObject->position));
    }
}

Task<> VendorPopupPresenter::Show() {
    co_await PopupPresenterBase::Show();
    // Set only after the base has finished showing, so OnOutsideClicked ignores taps until then.
    isShown = true;
}

void VendorPopupPresenter::OnOutsideClicked() {
    if (isShown)
        Close();
}

void VendorPopupPresenter::Close() {
    // Without focus the call does nothing. The closing is started but not awaited, as this method
    // returns no task.
    if (HasFocus())
        Ignore(popupStack.Close(this));
}

void VendorPopupPresenter::OnDisposed() {
    // Undoes the focus that the constructor set; the shop passes no controller and skips this.
    if (cameraOverrideController)
        cameraOverrideController->ResetFocus();
}

// The blueprint is taken by value because the coroutine still needs it after the server's answer,
// when a caller's reference might be gone.
Task<> VendorPopupPresenter::PerformBuy(BlueprintPtr<TradeEntryBlueprint> blueprint) {
    // The row's button is only as current as its last refresh, and this method is public, so the
    // cost is checked here as well.
    if (!clientState.CanAffordPurchase(*blueprint)) {
        announcements.AddAnnouncement({"Can't afford!", "", AnnouncementMessageType::Warning, Ease::OutBack});
        co_return;
    }

    clientState.AddPredictedDebt(blueprint);
    // Runs on success, on refusal and when an exception leaves the method. The debt goes first, so
    // that the refreshed labels no longer count it.
    const ScopeGuard releaseDebt([&] {
        clientState.RemovePredictedDebt(blueprint);
        view->RefreshCostLabels();
    });
    // Must follow AddPredictedDebt, since the view also refreshes its labels here. With 100 coins
    // and a purchase of 60 in flight, another offer at 60 then shows as too dear.
    view->TriggerPurchaseEffect(blueprint);

    const auto response = co_await client.Vendor().PurchaseProduct(
        clientState.CurrentHeroId(), worldObject ? worldObject->id : Id<WorldObjectInstanceBlueprint>(), blueprint->id);
    if (!response.IsSuccessful()) {
        // Said without the server's words, which are not meant for players; the products never flew.
        announcements.AddAnnouncement({"Purchase failed", "", AnnouncementMessageType::Warning, Ease::OutBack});
        co_return;
    }
    // The products fly only now, so that a refusal never shows them as bought; they are the server's own.
    std::vector<Vec3> sources;
    // Without a world object the list stays empty, and the reward is applied with no source
    // position.
    if (worldObject)
        sources.push_back(ToKorvexVector(worldObject->position));
    const RewardCollection rewardCollection = ToDomain(response.result->rewardCollection);
    // The debt is still reserved at this point, so the refresh at the end of the method reads the
    // state with the reward already in it.
    clientState.ApplyReward(ToDomain(response.result->appliedReward), &rewardCollection, true, sources);
    clientState.analyticsManager->TrackVendorPurchase(worldObject.get(), *vendorBlueprint, *blueprint,
                                                      *response.result);
}

Task<Ref<VendorPopupPresenter>>
ShowVendorPopup(IPopupManager& popupManager, BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint, BlueprintPtr<VendorBlueprint> vendorBlueprint,
                ClientState& clientState, IGameClient& client, IItemPreviewManager& itemPreviewManager,
                ICameraOverrideController& cameraOverrideController, IAnnouncements& announcements) {
    return popupManager.Show<VendorPopupView>([&](const auto& view) {
        // Has to precede the presenter, whose constructor calls SetVendor and so uses this state.
        view->Initialize(clientState);
        return MakeRef<VendorPopupPresenter>(popupManager, view, worldObject, *worldObjectBlueprint, vendorBlueprint,
                                             clientState, client, itemPreviewManager, &cameraOverrideController,
                                             announcements);
    });
}

} // namespace tolvaris
