/*
 * Stores the last stated amount of each currency with its time, and works out the rest when asked.
 * The amount and time getters share one evaluation, which takes the server's clock and the
 * currency's rate and maximum, so asking does not change the stored amount.
 */
#include "game/state/hero/WalletState.h"

#include "domain/Blueprints.h"
#include "game/state/time/IServerTime.h"

#include <algorithm>

namespace tolvaris {

void WalletState::UpdateCurrency(const WalletCurrencyState& currencyState) {
    Entry& entry = Find(currencyState.currencyType);
    entry.timestamp.Set(currencyState.timestamp);
    entry.amount.Set(currencyState.amount);
}

void WalletState::UpdateCurrencies(const std::vector<WalletCurrencyState>& currencyStates) {
    for (const WalletCurrencyState& state : currencyStates)
        UpdateCurrency(state);
}

int WalletState::GetCurrentAmount(Id<CurrencyBlueprint> id) const {
    return Evaluate(id).amount;
}

double WalletState::GetTimeUntilTick(Id<CurrencyBlueprint> id) const {
    return std::max(0.0, Evaluate(id).seconds);
}

double WalletState::GetTimeUntilMaxValue(Id<CurrencyBlueprint> id) const {
    const auto currency = blueprintProvider.Get(id);
    const auto [amount, untilTick] = Evaluate(id);
    if (currency->replenishRate == 0 || amount >= currency->maxAmount)
        return 0;
    // The rate is in milliseconds per unit. With 7 of 10, a rate of 60000 and 20 seconds to the
    // next unit, 2 more units follow it: 20 + 60 * 2 = 140 seconds.
    const double unitsAfterNext = static_cast<double>(currency->maxAmount) - amount - 1;
    return untilTick + currency->replenishRate / 1000.0 * unitsAfterNext;
}

// Creates a missing entry even for const callers, hence the mutable map. References handed out
// stay valid, since an unordered_map does not move its elements when it grows.
WalletState::Entry& WalletState::Find(Id<CurrencyBlueprint> type) const {
    Entry& entry = currencies[type];
    entry.type = type;
    return entry;
}

WalletCurrencyState::Evaluation WalletState::Evaluate(Id<CurrencyBlueprint> id) const {
    const auto currency = blueprintProvider.Get(id);
    const Entry& entry = Get(id);
    const WalletCurrencyState stored{id, entry.amount.Value(), entry.timestamp.Value()};
    return stored.EvaluateAmountAndTimeLeftToTick(serverTime.UtcNow(), currency->replenishRate, currency->maxAmount);
}

} // namespace tolvaris
