/*
 * Watches in an endless loop how long the hero has stood still, shows the overlay when the
 * threshold is passed, and repeats a claim that the player has begun. A tap starts the claim
 * directly, so the loop and the tap share HandleIdleAsync, where pendingRequest lets one request
 * run at a time. A successful claim moves the claim timestamp and clears the flags, which readies
 * the loop for the next stretch of idling.
 */
#include "game/world/idle/ActiveIdlePresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/blueprints/ConfigBlueprint.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/time/IServerTime.h"
#include "game/world/idle/IdleRewards.h"

namespace tolvaris {

ActiveIdlePresenter::ActiveIdlePresenter(Ref<IActiveIdleView> view, const IServerTime& serverTime, IGameClient& client,
                                         ClientState& clientState, IPopupManager& popupManager,
                                         const IWorldObjectViewManager& worldObjectViewManager)
    : view(view), serverTime(serverTime), client(client), clientState(clientState), popupManager(popupManager),
      worldObjectViewManager(worldObjectViewManager),
      idleAppearTimeInSeconds(clientState.blueprintProvider->GetConfig("idle.time_per_fight")->GetValue(0, 600)) {
    view->Initialize(serverTime);
    subscriptions += view->clicked.Subscribe(this, &ActiveIdlePresenter::OnClicked);
    Ignore(Run());
}

bool ActiveIdlePresenter::ShouldHandleIdle() const {
    return (serverTime.UtcNow() - IdleStart()).TotalSeconds() > idleAppearTimeInSeconds;
}

DateTime ActiveIdlePresenter::IdleStart() const {
    // The later time counts, so a claim restarts the clock even if the hero has not moved: stopped
    // at 10:00 and claimed at 10:20 gives 10:20.
    return std::max(clientState.localHeroMovementManager->StoppedSinceTime(), clientState.lastClaimedIdleTimestamp);
}

Task<> ActiveIdlePresenter::Run() {
    for (;;) {
        co_await Delay(1);
        // The exchange runs only once the threshold is passed, and the old value it returns keeps
        // later passes from calling Show again.
        if (ShouldHandleIdle() && !std::exchange(isShowingIdleBackground, true))
            view->Show(IdleStart());
        if (!tryingToConsumeIdle)
            continue;
        // An error must not end the loop. A claim that throws leaves tryingToConsumeIdle set, so
        // the next pass tries again.
        try {
            co_await HandleIdleAsync();
        } catch (const Error& error) {
            Log::Error("Failed to claim idle time: {}", error.what());
        }
    }
}

Task<> ActiveIdlePresenter::OnClicked() {
    // Set before the request, so that Run goes on trying if this attempt fails.
    tryingToConsumeIdle = true;
    return HandleIdleAsync();
}

Task<> ActiveIdlePresenter::HandleIdleAsync() {
    if (pendingRequest)
        co_return;
    const auto pending = ScopedFlag(pendingRequest);
    view->ShowSpinner();

    const auto response = co_await client.Idle().ConsumeIdle(clientState.CurrentHeroId());
    if (!response.IsSuccessful()) {
        // The overlay and tryingToConsumeIdle stay as they are, and Run sends the request again.
        view->Show(IdleStart());
        co_return;
    }

    view->HideSpinner();
    clientState.analyticsManager->TrackIdleOutcome(*response.result, "Active");
    co_await ReportAndApplyIdleOutcome(&popupManager, &clientState, &worldObjectViewManager, *response.result);
    // With the old timestamp, the next pass of Run would find the same idle time and show the
    // overlay again.
    clientState.lastClaimedIdleTimestamp = serverTime.UtcNow();
    isShowingIdleBackground = false;
    tryingToConsumeIdle = false;
    view->Hide();
}

} // namespace tolvaris
