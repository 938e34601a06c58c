/*
 * Collects what the server kept for the hero and later hands it out, in two steps that share
 * `idleOutcome` and `pendingOutcomes`. Fetch fills them, and HandOut shows the idle report first,
 * then claims the fights, and empties both. A hand-out before anything is fetched finds nothing to
 * do.
 */
#include "game/world/AwayRewards.h"

#include "client/IGameClient.h"
#include "core/ScopeGuard.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/WalletState.h"
#include "game/world/encounters/CombatRewards.h"
#include "game/world/idle/IdleRewards.h"
#include "protocol/Conversions.h"

namespace tolvaris {

Task<> AwayRewards::Fetch() {
    const std::int64_t heroId = services.clientState.CurrentHeroId();
    const auto deferred = co_await services.client.Combat().GetDeferredCombatOutcomes(heroId);
    // A failure here does not end the fetch: the idle time is still asked for.
    if (deferred.IsSuccessful())
        pendingOutcomes = *deferred.result;

    const auto idle = co_await services.client.Idle().ConsumeIdle(heroId);
    if (!idle.IsSuccessful())
        co_return;
    services.clientState.lastClaimedIdleTimestamp = idle.result->idleUntil;
    // Idle time without a kill leaves nothing to report, though its timestamp has been taken over
    // by now.
    if (idle.result->mobKills && !idle.result->mobKills->empty())
        idleOutcome = std::make_shared<IdleOutcomeDto>(*idle.result);
}

Task<> AwayRewards::HandOut() {
    if (isHandingOut)
        co_return;
    // Held across the awaits below, so that a second call in the meantime cannot claim the same
    // outcomes again.
    const auto handingOut = ScopedFlag(isHandingOut);
    if (idleOutcome)
        co_await ReportIdleOutcome();
    co_await ClaimPendingOutcomes();
}

Task<> AwayRewards::ReportIdleOutcome() {
    services.analyticsManager.TrackIdleOutcome(*idleOutcome, "Startup");
    co_await ReportAndApplyIdleOutcome(&services.popupManager, &services.clientState, &services.worldObjectViewManager,
                                       *idleOutcome);
    // Let go only after the awaited report, which is given the object it points to; a later call
    // then shows nothing twice.
    idleOutcome = nullptr;
}

Task<> AwayRewards::ClaimPendingOutcomes() {
    ClientState& clientState = services.clientState;
    for (const std::int64_t outcomeId : pendingOutcomes) {
        const auto response = co_await services.client.Combat().ConsumeCombatOutcome(outcomeId);
        // One failed claim does not hold up the others. Its id goes with the rest when the list is
        // cleared.
        if (!response.IsSuccessful())
            continue;
        const CombatReward reward = ToDomain(*response.result, clientState.CurrentHeroId());
        ApplyCombatReward(clientState, reward, {});
        clientState.walletState->UpdateCurrency(reward.healthCurrency);
    }
    pendingOutcomes.clear();
}

} // namespace tolvaris
