/*
 * Works out a regenerating amount on demand from the stored amount and its timestamp.
 */
#include "domain/player/Wallet.h"

#include "core/Arithmetic.h"

#include <algorithm>

namespace tolvaris {

WalletCurrencyState::Evaluation WalletCurrencyState::EvaluateAmountAndTimeLeftToTick(DateTime now, int replenishRate,
                                                                                     int maxAmount) const {
    // Returning here on rate 0 also keeps `step` from being a zero divisor.
    if (replenishRate == 0 || amount >= maxAmount)
        return {amount, 0};

    const double step = replenishRate / 1000.0;
    const double elapsed = (now - timestamp).TotalSeconds();
    const double counted = std::max(elapsed, 0.0);
    // A timestamp still ahead yields no units and lengthens the wait.
    const double untilTimestamp = std::max(-elapsed, 0.0);
    const int units = SaturateCast<int>(counted / step);
    // Amount 3, step 2 s and 5 s elapsed give amount 5 and 1 s left.
    return {std::min(SaturateCast<int>(std::int64_t{amount} + units), maxAmount),
            step + untilTimestamp - (counted - step * units)};
}

int WalletCurrencyState::EvaluateAmount(DateTime utcNow, int replenishRate, int maxAmount) const {
    return EvaluateAmountAndTimeLeftToTick(utcNow, replenishRate, maxAmount).amount;
}

} // namespace tolvaris
