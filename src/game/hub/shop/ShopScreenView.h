/*
 * Joins the general screen view to the shop's own interface by handing out the vendor view placed
 * inside the screen.
 */
#pragma once

#include "game/hub/ScreenViewBase.h"
#include "game/hub/shop/ShopScreenPresenter.h"
#include "game/items/vendor/VendorPopupView.h"

namespace tolvaris {

class ShopScreenView final : public ScreenViewBase, public IShopScreenView {
public:
    // Dereferenced unchecked, so the reference must be bound before a ShopScreenPresenter is
    // constructed.
    IVendorPopupView& GetVendorPopupView() const override { return *vendorPopupView; }

private:
    Ref<VendorPopupView> vendorPopupView;
    SCENE_MEMBERS(ShopScreenView, Component, vendorPopupView)
};

} // namespace tolvaris
