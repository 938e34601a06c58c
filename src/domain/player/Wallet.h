#pragma once

#include "core/DateTime.h"
#include "domain/Forward.h"

namespace tolvaris {

/// The amount of one currency at a moment. Regeneration is computed from it, never stored.
struct WalletCurrencyState {
    struct Evaluation {
        int amount = 0;
        /// Until the next regenerated unit; 0 when the stored amount does not regenerate.
        double seconds = 0;
    };

    Id<CurrencyBlueprint> currencyType;
    int amount = 0;
    DateTime timestamp;

    /// `replenishRate` is milliseconds per unit. An amount stored above `maxAmount` is kept.
    Evaluation EvaluateAmountAndTimeLeftToTick(DateTime now, int replenishRate, int maxAmount) const;
    int EvaluateAmount(DateTime utcNow, int replenishRate, int maxAmount) const;

    bool operator==(const WalletCurrencyState&) const = default;
};

/// A hero's currencies.
struct Wallet {
    std::int64_t heroId = 0;
    std::vector<WalletCurrencyState> currencies;
};

} // namespace tolvaris
