/*
 * Links the wallet's health entry to a health bar view. Changes of amount or timestamp go to the
 * view, while the hero's stats are handed over once as a property that the view reads itself.
 */
#pragma once

#include "game/state/hero/WalletState.h"

namespace tolvaris {

class IHealthBarView : public virtual RefCounted {
public:
    virtual void Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& serverTime,
                            const ReactiveProperty<Stats>& currentStats) = 0;
    virtual void UpdateCurrency(int amount, DateTime timestamp) = 0;
    virtual void SetButtonEnabled(bool enabled) = 0;

    Event<BlueprintPtr<CurrencyBlueprint>> clicked;
};

/// Keeps a health bar in step with the wallet's health, until it is disposed or dropped.
class HealthBarPresenter final : public RefCounted {
public:
    HealthBarPresenter(Ref<IHealthBarView> view, const WalletState::Entry& entry,
                       BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& serverTime,
                       const ReactiveProperty<Stats>& currentStats);

    // Stops the updates but keeps the view, which goes on evaluating the last state it was given.
    void Dispose() { subscriptions.Clear(); }

private:
    void Refresh() { view->UpdateCurrency(entry.amount.Value(), entry.timestamp.Value()); }

    Ref<IHealthBarView> view;
    // Must outlive the presenter, as Refresh reads through it.
    const WalletState::Entry& entry;
    Subscriptions subscriptions;
};

} // namespace tolvaris
