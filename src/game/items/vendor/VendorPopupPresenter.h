#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class ICameraOverrideController;
class IItemPreviewManager;
class IPopupManager;

class IVendorPopupView : public virtual IPopupView {
public:
    Event<> closeClicked;
    Event<BlueprintPtr<TradeEntryBlueprint>> buyClicked;
    Event<EvaluatedItemPtr> holdStarted;

    virtual void Initialize(const ClientState& clientState) = 0;
    virtual void RefreshCostLabels() = 0;
    /// Adds a row for each product; a view is set up once.
    virtual void SetVendor(const WorldObjectBlueprint& worldObjectBlueprint,
                           const VendorBlueprint& vendorBlueprint) = 0;
    virtual void TriggerPurchaseEffect(const BlueprintPtr<TradeEntryBlueprint>& blueprint) = 0;
};

/// A vendor's offers, each bought with one press. The shop uses one too, which is never on the stack.
class VendorPopupPresenter final : public PopupPresenterBase {
public:
    /// The shop has neither a `worldObject` nor a `cameraOverrideController`.
    VendorPopupPresenter(IPopupStack& popupStack, Ref<IVendorPopupView> view,
                         BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                         const WorldObjectBlueprint& worldObjectBlueprint,
                         BlueprintPtr<VendorBlueprint> vendorBlueprint, ClientState& clientState, IGameClient& client,
                         IItemPreviewManager& itemPreviewManager, ICameraOverrideController* cameraOverrideController,
                         IAnnouncements& announcements);

    /// No dim, so that the vendor stays in sight.
    float BackgroundTargetScale() const override { return 0; }
    Task<> Show() override;
    void Close();
    /// Reserves the cost until the server has answered, and shows the products flying only once it agrees.
    Task<> PerformBuy(BlueprintPtr<TradeEntryBlueprint> blueprint);
    /// Ends once the popup has gone, however it went; purchases still on their way may outlast it.
    Task<> WaitUntilClosed() const { return answer.GetTask(); }

private:
    void OnDisposed() override;
    /// A tap beside the sheet; one that lands on its clear dim as it rises is the second of the double tap that opened
    /// it, and leaves it open.
    void OnOutsideClicked();

    IPopupStack& popupStack;
    Ref<IVendorPopupView> view;
    BlueprintPtr<WorldObjectInstanceBlueprint> worldObject;
    BlueprintPtr<VendorBlueprint> vendorBlueprint;
    IGameClient& client;
    ClientState& clientState;
    ICameraOverrideController* cameraOverrideController;
    IAnnouncements& announcements;
    const CompletionSource<> answer = MakeAnswer();
    bool isShown = false;
};

Task<Ref<VendorPopupPresenter>>
ShowVendorPopup(IPopupManager& popupManager, BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint, BlueprintPtr<VendorBlueprint> vendorBlueprint,
                ClientState& clientState, IGameClient& client, IItemPreviewManager& itemPreviewManager,
                ICameraOverrideController& cameraOverrideController, IAnnouncements& announcements);

} // namespace tolvaris
