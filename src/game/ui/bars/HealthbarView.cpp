/*
 * Turns the wallet's health into a fill bar, a cooldown bar and a text in the hero's points.
 * Refresh runs on each wallet update and each frame after Initialize, since regeneration and a new
 * maximum arrive without a call from the presenter. Initialize must come before UpdateCurrency.
 */
#include "game/ui/bars/HealthbarView.h"

#include "core/Arithmetic.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/stats/Stats.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/state/time/IServerTime.h"

namespace tolvaris {

namespace {

constexpr double fullCooldownSeconds = 30;

} // namespace

void HealthbarView::OnLoaded() {
    subscriptions += button->clicked.Subscribe([this] { clicked.Raise(blueprint); });
}

void HealthbarView::Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& time,
                               const ReactiveProperty<Stats>& stats) {
    blueprint = std::move(currencyBlueprint);
    serverTime = &time;
    // Clock and stats are borrowed, so both must outlive the view's use of them.
    currentStats = &stats;
}

void HealthbarView::UpdateCurrency(int amount, DateTime timestamp) {
    currentState = {.amount = amount, .timestamp = timestamp};
    Refresh();
}

void HealthbarView::SetButtonEnabled(bool enabled) {
    button->SetInteractable(enabled);
}

void HealthbarView::OnUpdate() {
    if (blueprint)
        Refresh();
}

void HealthbarView::Refresh() {
    const DateTime now = serverTime->UtcNow();
    const int amount = currentState.EvaluateAmount(now, blueprint->replenishRate, blueprint->maxAmount);
    const int maxHealth = currentStats->Value().health;
    // Both remembered values start at -1, so the first real amount gets drawn.
    if (amount == currentAmount && maxHealth == currentMaxHealth)
        return;
    currentAmount = amount;
    currentMaxHealth = maxHealth;

    // The test avoids a division by zero; a maximum of 0 gives an empty bar.
    const float share =
        blueprint->maxAmount != 0 ? Clamp01(static_cast<float>(amount) / static_cast<float>(blueprint->maxAmount)) : 0;
    // A timestamp 15 seconds ahead of now gives 0.5, and one in the past is clamped to 0 below.
    const auto cooldown = static_cast<float>((currentState.timestamp - now).TotalSeconds() / fullCooldownSeconds);
    // An amount of 50 out of 100 with 240 maximum health gives 0.5 and so 120 points.
    const int health = SaturateCast<int>(share * static_cast<float>(maxHealth));
    fillImage->Object().SetLocalScale({share, 1, 1});
    cooldownImage->Object().SetLocalScale({Clamp01(cooldown), 1, 1});
    healthLabel->SetText(fmt::format("{}/{}", std::max(health, 1), maxHealth));
}

} // namespace tolvaris
