#pragma once

#include "core/DateTime.h"
#include "core/Event.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IPopupManager;
class IWorldObjectViewManager;

/// The overlay that darkens the world and counts the idle time.
class IActiveIdleView : public virtual RefCounted {
public:
    Event<> clicked;

    virtual void Initialize(const IServerTime& serverTime) = 0;
    virtual void Show(DateTime idleSince) = 0;
    virtual void Hide() = 0;
    virtual void ShowSpinner() = 0;
    virtual void HideSpinner() = 0;
};

/// Notices that the hero has stood still for the time of an idle fight, and claims what it earned when the player
/// returns. It watches until the application exits.
class ActiveIdlePresenter final : public RefCounted {
public:
    ActiveIdlePresenter(Ref<IActiveIdleView> view, const IServerTime& serverTime, IGameClient& client,
                        ClientState& clientState, IPopupManager& popupManager,
                        const IWorldObjectViewManager& worldObjectViewManager);

    /// Whether idle time waits to be claimed. The hero does not move while it does.
    bool ShouldHandleIdle() const;

private:
    DateTime IdleStart() const;
    Task<> Run();
    Task<> OnClicked();
    Task<> HandleIdleAsync();

    Ref<IActiveIdleView> view;
    const IServerTime& serverTime;
    IGameClient& client;
    ClientState& clientState;
    IPopupManager& popupManager;
    const IWorldObjectViewManager& worldObjectViewManager;
    int idleAppearTimeInSeconds;

    bool isShowingIdleBackground = false;
    bool pendingRequest = false;
    /// From the player's tap until a claim succeeds.
    bool tryingToConsumeIdle = false;
    Subscriptions subscriptions;
};

} // namespace tolvaris
