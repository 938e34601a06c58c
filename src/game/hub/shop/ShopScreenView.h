#pragma once

#include "game/hub/shop/ShopScreenPresenter.h"
#include "game/items/vendor/VendorPopupView.h"

namespace tolvaris {

class ShopScreenView final : public Component, public IShopScreenView {
public:
    IVendorPopupView& GetVendorPopupView() const override { return *vendorPopupView; }

    Task<> Show() override {
        SetActive(true);
        return {};
    }

    Task<> Hide() override {
        SetActive(false);
        return {};
    }

private:
    Ref<VendorPopupView> vendorPopupView;
    SCENE_MEMBERS(ShopScreenView, Component, vendorPopupView)
};

} // namespace tolvaris
