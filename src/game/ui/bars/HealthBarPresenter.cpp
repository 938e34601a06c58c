/*
 * Initialises the health bar with its blueprint, clock and stats, then subscribes to the wallet
 * entry. The order matters, because HealthbarView evaluates an update with the objects that
 * Initialize gives it.
 */
#include "game/ui/bars/HealthBarPresenter.h"

namespace tolvaris {

HealthBarPresenter::HealthBarPresenter(Ref<IHealthBarView> view, const WalletState::Entry& entry,
                                       BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& serverTime,
                                       const ReactiveProperty<Stats>& currentStats)
    : view(view), entry(entry) {
    view->Initialize(std::move(currencyBlueprint), serverTime, currentStats);
    subscriptions += entry.amount.Subscribe(this, &HealthBarPresenter::Refresh);
    subscriptions += entry.timestamp.Subscribe(this, &HealthBarPresenter::Refresh);
}

} // namespace tolvaris
