/*
 * Wires one wallet entry to its view when constructed. Amount and timestamp are separate
 * properties, so both are subscribed to the same Refresh.
 */
#include "game/ui/bars/CurrencyItemPresenter.h"

#include "core/Log.h"
#include "domain/blueprints/EconomyBlueprints.h"

namespace tolvaris {

CurrencyItemPresenter::CurrencyItemPresenter(Ref<ICurrencyItemView> view, const WalletState::Entry& entry,
                                             BlueprintPtr<CurrencyBlueprint> blueprint, const IServerTime& serverTime)
    : view(view), entry(entry) {
    // Has to come before a Refresh, since CurrencyItemView evaluates amounts with the blueprint
    // and clock it receives here.
    view->Initialize(std::move(blueprint), serverTime);
    subscriptions += view->clicked.Subscribe(
        [](const BlueprintPtr<CurrencyBlueprint>& currency) { Log::Info("Clicked currency: {}", currency->name); });
    subscriptions += entry.amount.Subscribe(this, &CurrencyItemPresenter::Refresh);
    subscriptions += entry.timestamp.Subscribe(this, &CurrencyItemPresenter::Refresh);
}

} // namespace tolvaris
