#pragma once

#include "engine/scene/Component.h"
#include "game/ui/bars/HealthBarPresenter.h"

namespace tolvaris {

class Button;
class Image;
class Label;

/// The hero's health between fights. The wallet holds it as a share, which is shown in the hero's own points.
class HealthbarView final : public Component, public IHealthBarView {
public:
    void Initialize(BlueprintPtr<CurrencyBlueprint> currencyBlueprint, const IServerTime& time,
                    const ReactiveProperty<Stats>& stats) override;
    void UpdateCurrency(int amount, DateTime timestamp) override;
    void SetButtonEnabled(bool enabled) override;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void Refresh();

    Ref<Button> button;
    Ref<Label> healthLabel;
    Ref<Image> fillImage;
    /// Shows how long regeneration is held back.
    Ref<Image> cooldownImage;
    SCENE_MEMBERS(HealthbarView, Component, button, healthLabel, fillImage, cooldownImage)

    const IServerTime* serverTime = nullptr;
    BlueprintPtr<CurrencyBlueprint> blueprint;
    const ReactiveProperty<Stats>* currentStats = nullptr;
    WalletCurrencyState currentState;
    int currentAmount = -1;
    int currentMaxHealth = -1;
};

} // namespace tolvaris
