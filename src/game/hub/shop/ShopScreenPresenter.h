#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class IItemPreviewManager;
class IPopupStack;
class IVendorPopupView;
class VendorPopupPresenter;

class IShopScreenView : public virtual IScreenView {
public:
    virtual IVendorPopupView& GetVendorPopupView() const = 0;
};

/// One fixed vendor as a full screen.
class ShopScreenPresenter final : public IScreenPresenter {
public:
    ShopScreenPresenter(Ref<IShopScreenView> view, IPopupStack& popupStack, IGameClient& client,
                        ClientState& clientState, IItemPreviewManager& itemPreviewManager,
                        IAnnouncements& announcements);

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }
    /// Brings the offers up to date with the wallet and the bags.
    void RefreshOffers();

private:
    Ref<IShopScreenView> view;
    Ref<VendorPopupPresenter> vendorPresenter;
};

} // namespace tolvaris
