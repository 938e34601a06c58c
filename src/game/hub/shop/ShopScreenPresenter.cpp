/*
 * Sets up one fixed vendor inside the shop screen and refreshes its prices on request. The
 * constructor looks up the blueprints and joins the screen's vendor view to a
 * VendorPopupPresenter, which it keeps for as long as the screen lives.
 */
#include "game/hub/shop/ShopScreenPresenter.h"

#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/items/vendor/VendorPopupPresenter.h"
#include "game/state/ClientState.h"

namespace tolvaris {

namespace {

// The constructor dereferences this lookup, so the blueprints must contain the object. The vendor
// below is handed on as a pointer instead.
constexpr Id<WorldObjectBlueprint> shopWorldObject{276};
constexpr Id<VendorBlueprint> shopVendor{13};

} // namespace

ShopScreenPresenter::ShopScreenPresenter(Ref<IShopScreenView> view, IPopupStack& popupStack, IGameClient& client,
                                         ClientState& clientState, IItemPreviewManager& itemPreviewManager,
                                         IAnnouncements& announcements)
    : view(view) {
    const IBlueprintProvider& blueprints = *clientState.blueprintProvider;
    IVendorPopupView& vendorView = view->GetVendorPopupView();
    // The view gets the client state before a presenter is built on top of it.
    vendorView.Initialize(clientState);
    vendorPresenter = MakeRef<VendorPopupPresenter>(popupStack, &vendorView, nullptr, *blueprints.Get(shopWorldObject),
                                                    blueprints.Get(shopVendor), clientState, client, itemPreviewManager,
                                                    nullptr, announcements);
}

void ShopScreenPresenter::RefreshOffers() {
    // Goes straight to the view; the vendor presenter is not rebuilt.
    view->GetVendorPopupView().RefreshCostLabels();
}

} // namespace tolvaris
