#pragma once

#include "core/DateTime.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;
class IWorldObjectViewManager;

class IIdleInfoPPopupView : public virtual IPopupView {
public:
    Event<> closeClicked;
    Event<> quickHardCurrencyClicked;
    Event<> quickFreeClicked;

    virtual void Initialize(const ClientState& clientState, const IServerTime& serverTime,
                            const IWorldObjectViewManager& worldObjectViewManager) = 0;
    /// Null while the hero is in no area.
    virtual void SetArea(const AreaBlueprint* area) = 0;
    /// The server time from which a claim is free.
    virtual void SetFreeCooldown(DateTime timestamp) = 0;
};

/// Offers hours of idle play at once, for a charge that regenerates or for gems.
class IdleInfoPopupPresenter final : public PopupPresenterBase {
public:
    IdleInfoPopupPresenter(IPopupManager& popupManager, Ref<IIdleInfoPPopupView> view, ClientState& clientState,
                           IGameClient& client, const IServerTime& serverTime,
                           const IWorldObjectViewManager& worldObjectViewManager, IAnalyticsManager& analyticsManager,
                           IAnnouncements& announcements);

    void Close();

private:
    /// Goes on after the popup has closed.
    Task<> HandleQuickIdle(Id<CurrencyBlueprint> currency);
    bool ShouldWarnOfFullInventory() const;

    IPopupManager& popupManager;
    ClientState& clientState;
    IGameClient& client;
    const IWorldObjectViewManager& worldObjectViewManager;
    IAnalyticsManager& analyticsManager;
    IAnnouncements& announcements;
    bool isClaiming = false;
};

Task<Ref<IdleInfoPopupPresenter>> ShowIdleInfo(IPopupManager& popupManager, ClientState& clientState,
                                               IGameClient& client, const IServerTime& serverTime,
                                               const IWorldObjectViewManager& worldObjectViewManager,
                                               IAnalyticsManager& analyticsManager, IAnnouncements& announcements);

} // namespace tolvaris
