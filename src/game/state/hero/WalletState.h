#pragma once

#include "core/ReactiveProperty.h"
#include "domain/player/Wallet.h"
#include "game/state/Forward.h"

#include <unordered_map>

namespace tolvaris {

/// The current hero's currencies, as last stated. Regeneration is never stored, but evaluated at server time.
class WalletState {
public:
    struct Entry {
        Id<CurrencyBlueprint> type;
        /// The amount at `timestamp`.
        ReactiveProperty<int> amount;
        ReactiveProperty<DateTime> timestamp;
    };

    WalletState(const IBlueprintProvider& blueprintProvider, const IServerTime& serverTime)
        : blueprintProvider(blueprintProvider), serverTime(serverTime) {}

    /// Always the same entry, also for a currency that the server has not mentioned yet.
    const Entry& Get(Id<CurrencyBlueprint> type) const { return Find(type); }

    /// An observer of the amount already sees the matching time stamp.
    void UpdateCurrency(const WalletCurrencyState& currencyState);
    void UpdateCurrencies(const std::vector<WalletCurrencyState>& currencyStates);

    /// The amount now, regeneration included.
    int GetCurrentAmount(Id<CurrencyBlueprint> id) const;
    /// Seconds until the next unit, and until the currency is full; 0 for one that does not regenerate.
    double GetTimeUntilTick(Id<CurrencyBlueprint> id) const;
    double GetTimeUntilMaxValue(Id<CurrencyBlueprint> id) const;

private:
    Entry& Find(Id<CurrencyBlueprint> type) const;
    WalletCurrencyState::Evaluation Evaluate(Id<CurrencyBlueprint> id) const;

    const IBlueprintProvider& blueprintProvider;
    const IServerTime& serverTime;
    mutable std::unordered_map<Id<CurrencyBlueprint>, Entry> currencies;
};

} // namespace tolvaris
