/*
 * Passes a wallet entry's amount and timestamp to a counter view through an interface, so the
 * presenter does not depend on the widgets. Clicks travel the other way, through the view's event.
 */
#pragma once

#include "game/state/hero/WalletState.h"

namespace tolvaris {

class ICurrencyItemView : public virtual RefCounted {
public:
    virtual void Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& serverTime) = 0;
    virtual void UpdateCurrency(int amount, DateTime timeStamp) = 0;
    virtual void SetButtonEnabled(bool enabled) = 0;

    Event<BlueprintPtr<CurrencyBlueprint>> clicked;
};

/// Keeps a counter in step with one currency, for as long as somebody holds it.
class CurrencyItemPresenter final : public RefCounted {
public:
    CurrencyItemPresenter(Ref<ICurrencyItemView> view, const WalletState::Entry& entry,
                          BlueprintPtr<CurrencyBlueprint> blueprint, const IServerTime& serverTime);

private:
    // Reads both properties whichever one changed, because the view needs them as a pair.
    void Refresh() { view->UpdateCurrency(entry.amount.Value(), entry.timestamp.Value()); }

    Ref<ICurrencyItemView> view;
    // A reference, not a copy: the entry must outlive the presenter.
    const WalletState::Entry& entry;
    Subscriptions subscriptions;
};

} // namespace tolvaris
