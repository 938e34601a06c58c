#pragma once

#include "engine/scene/Component.h"
#include "game/ui/bars/CurrencyItemPresenter.h"

namespace tolvaris {

class CommonLookup;
class Image;
class Label;
class SimpleButton;

/// A currency's amount, its maximum and the time to its next unit. It counts up by the server's clock.
class CurrencyItemView final : public Component, public ICurrencyItemView {
public:
    void Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& time) override;
    void UpdateCurrency(int amount, DateTime timeStamp) override;
    void SetButtonEnabled(bool enabled) override;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void Refresh();
    void RefreshAmount(int amount);
    void RefreshRecharge(const WalletCurrencyState::Evaluation& now);

    Ref<SimpleButton> addMoreButton;
    Ref<Label> valueLabel;
    Ref<Label> subLabel;
    Ref<Image> icon;
    std::shared_ptr<const CommonLookup> commonLookup;
    SCENE_MEMBERS(CurrencyItemView, Component, addMoreButton, valueLabel, subLabel, icon, commonLookup)

    BlueprintPtr<CurrencyBlueprint> blueprint;
    const IServerTime* serverTime = nullptr;
    WalletCurrencyState currencyState;
    /// What the labels show, so that no text is built in a frame in which nothing changes.
    std::optional<int> currentAmount;
    std::optional<int> currentTime;
};

} // namespace tolvaris
