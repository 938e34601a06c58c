/*
 * Runs the popup that trades a free charge or gems for an idle outcome. The constructor fills the
 * view from the client state and routes both purchase buttons to HandleQuickIdle, which they call
 * with different currencies. A claim first settles the question of a full inventory, then
 * dismisses the popup, and only afterwards requests, records and applies the outcome.
 */
#include "game/world/idle/IdleInfoPopupPresenter.h"

#include "client/IGameClient.h"
#include "core/ScopeGuard.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/areas/AreaData.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/idle/IdleInfoPopupView.h"
#include "game/world/idle/IdleRewards.h"
#include "game/world/interaction/InteractionChecks.h"
#include "protocol/Conversions.h"

namespace tolvaris {
namespace {

/// The Quick Idle tutorial runs here, and a question would get in its way.
constexpr std::int64_t tutorialAreaId = 19;

} // namespace

IdleInfoPopupPresenter::IdleInfoPopupPresenter(IPopupManager& popupManager, Ref<IIdleInfoPPopupView> view,
                                               ClientState& clientState, IGameClient& client,
                                               const IServerTime& serverTime,
                                               const IWorldObjectViewManager& worldObjectViewManager,
                                               IAnalyticsManager& analyticsManager, IAnnouncements& announcements)
    : PopupPresenterBase(view), popupManager(popupManager), clientState(clientState), client(client),
      worldObjectViewManager(worldObjectViewManager), analyticsManager(analyticsManager), announcements(announcements) {
    subscriptions += popupManager.outsideClicked.Subscribe(this, &IdleInfoPopupPresenter::Close);
    subscriptions += view->closeClicked.Subscribe(this, &IdleInfoPopupPresenter::Close);

    // Comes before SetArea, which reads the client state that the view stores here.
    view->Initialize(clientState, serverTime, worldObjectViewManager);
    const double secondsUntilFree = clientState.walletState->GetTimeUntilMaxValue(CurrencyBlueprint::QuickIdle);
    // Counted from the server's clock: 90 seconds left at 12:00:00 gives 12:01:30.
    view->SetFreeCooldown(serverTime.UtcNow().AddSeconds(secondsUntilFree));
    const AreaData* area = clientState.localHeroMovementManager->CurrentArea();
    view->SetArea(area ? area->blueprint.get() : nullptr);

    subscriptions += view->quickFreeClicked.Subscribe([this] { return HandleQuickIdle(CurrencyBlueprint::QuickIdle); });
    subscriptions +=
        view->quickHardCurrencyClicked.Subscribe([this] { return HandleQuickIdle(CurrencyBlueprint::Gems); });
}

void IdleInfoPopupPresenter::Close() {
    // The outside click belongs to the popup manager, not to this popup, so it can arrive while
    // something else has the focus.
    if (HasFocus())
        Ignore(popupManager.Close(this));
}

bool IdleInfoPopupPresenter::ShouldWarnOfFullInventory() const {
    const AreaData* area = clientState.localHeroMovementManager->CurrentArea();
    // Without a current area the exception cannot apply, and a full inventory still warns.
    return clientState.inventoryState->IsAnyInventoryFull() && !(area && area->AreaId() == tutorialAreaId);
}

Task<> IdleInfoPopupPresenter::HandleQuickIdle(Id<CurrencyBlueprint> currency) {
    // The buttons still take taps while the popup shrinks away.
    if (isClaiming || !popupManager.Contains(this))
        co_return;
    // Held across the awaits below, so a second tap on either button cannot start another claim
    // while the question or the request is open.
    const auto claiming = ScopedFlag(isClaiming);
    // A refusal returns before the popup is dismissed and before anything is requested, so the
    // player can choose again.
    if (ShouldWarnOfFullInventory() && !co_await ConfirmFullInventory(&popupManager))
        co_return;

    // Not awaited: the request goes out while the popup is still closing.
    Ignore(popupManager.Dismiss(this));
    const auto response = co_await client.Idle().QuickIdle(clientState.CurrentHeroId(), currency);
    if (!response.IsSuccessful()) {
        // The popup has been dismissed by now, so the failure is told outside it.
        announcements.AddAnnouncement(
            {.message = "Failed to quick idle", .messageType = AnnouncementMessageType::Warning});
        co_return;
    }

    // Refers into response, which lives in the coroutine's frame and so outlasts the await at the
    // end.
    const IdleOutcomeDto& outcome = *response.result->idleOutcome;
    analyticsManager.TrackIdleOutcome(outcome, currency == CurrencyBlueprint::Gems ? "Quick_HC" : "Quick_Free");
    // Applied before the await below, so the wallet is current however long the report takes.
    clientState.walletState->UpdateCurrency(ToDomain(response.result->walletUpdate));
    co_await ReportAndApplyIdleOutcome(&popupManager, &clientState, &worldObjectViewManager, outcome);
}

Task<Ref<IdleInfoPopupPresenter>> ShowIdleInfo(IPopupManager& popupManager, ClientState& clientState,
                                               IGameClient& client, const IServerTime& serverTime,
                                               const IWorldObjectViewManager& worldObjectViewManager,
                                               IAnalyticsManager& analyticsManager, IAnnouncements& announcements) {
    // The manager supplies the view, the callback builds the presenter around it, and the task
    // yields that presenter.
    return popupManager.Show<IdleInfoPopupView>([&](const auto& view) {
        return MakeRef<IdleInfoPopupPresenter>(popupManager, view, clientState, client, serverTime,
                                               worldObjectViewManager, analyticsManager, announcements);
    });
}

} // namespace tolvaris
