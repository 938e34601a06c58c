/*
 * Shows a currency that may replenish with time. The presenter supplies the last stored amount and
 * timestamp, and the view works out the present amount from them and the server's clock.
 * Initialize must run before UpdateCurrency, because Refresh uses the blueprint and clock without
 * checking them.
 */
#include "game/ui/bars/CurrencyItemView.h"

#include "domain/blueprints/EconomyBlueprints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/widgets/SimpleButton.h"

namespace tolvaris {

void CurrencyItemView::OnLoaded() {
    subscriptions += addMoreButton->clicked.Subscribe([this] { clicked.Raise(blueprint); });
}

void CurrencyItemView::Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& time) {
    blueprint = std::move(currencyBlueprint);
    // Only the address is kept, so the clock must outlive the view's use of it.
    serverTime = &time;
    icon->SetSprite(LoadCurrencyIcon(Scenes(), *commonLookup, blueprint->key));
    subLabel->SetActive(blueprint->replenishRate != 0);
}

void CurrencyItemView::UpdateCurrency(int amount, DateTime timeStamp) {
    currencyState = {.amount = amount, .timestamp = timeStamp};
    Refresh();
}

void CurrencyItemView::SetButtonEnabled(bool enabled) {
    addMoreButton->SetActive(enabled);
}

void CurrencyItemView::OnUpdate() {
    // Updates can run before Initialize, hence the test for a blueprint. A currency without
    // replenishment changes only through UpdateCurrency.
    if (blueprint && blueprint->replenishRate != 0)
        Refresh();
}

void CurrencyItemView::Refresh() {
    const WalletCurrencyState::Evaluation now = currencyState.EvaluateAmountAndTimeLeftToTick(
        serverTime->UtcNow(), blueprint->replenishRate, blueprint->maxAmount);
    RefreshAmount(now.amount);
    if (blueprint->replenishRate != 0)
        RefreshRecharge(now);
}

void CurrencyItemView::RefreshAmount(int amount) {
    // The remembered amount starts empty, so the first one is drawn even if it is 0.
    if (std::exchange(currentAmount, amount) == amount)
        return;
    valueLabel->SetText(blueprint->maxAmount != 0 ? fmt::format("{}/{}", amount, blueprint->maxAmount)
                                                  : std::to_string(amount));
}

void CurrencyItemView::RefreshRecharge(const WalletCurrencyState::Evaluation& now) {
    if (now.amount >= blueprint->maxAmount) {
        // Forgetting the time makes the next countdown write its text, even if it starts at the
        // same second.
        currentTime.reset();
        subLabel->SetText({});
        return;
    }
    // With 59 whole seconds left, 59 + 1 = 60 shows as 01:00. The remainder keeps the minutes
    // below 60.
    const int seconds = static_cast<int>((static_cast<std::int64_t>(now.seconds) + 1) % 3600);
    if (std::exchange(currentTime, seconds) != seconds)
        subLabel->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

} // namespace tolvaris
