/*
 * Holds the widgets of the idle popup and, from Initialize on, plain pointers to the client state,
 * the server clock and the icon source. The view does not own these three, so they must outlive
 * its use of them.
 */
#pragma once

#include "game/ui/popups/PopupViewBase.h"
#include "game/world/idle/IdleInfoPopupPresenter.h"

namespace tolvaris {

class Button;
class IdleMobKillView;
class Label;

class IdleInfoPopupView final : public PopupViewBase, public IIdleInfoPPopupView {
public:
    void Initialize(const ClientState& state, const IServerTime& clock, const IWorldObjectViewManager& views) override;
    void SetArea(const AreaBlueprint* area) override;
    void SetFreeCooldown(DateTime timestamp) override;

private:
    void OnLoaded() override;
    void OnUpdate() override;

    // SetArea fills as many of these rows as there are mobs and hides the rest; it creates none.
    std::vector<Ref<IdleMobKillView>> idleMobViews;
    /// Stands in for an empty list of mobs.
    Ref<SceneObject> noMobsNote;
    Ref<Label> areaNameLabel;
    Ref<Label> timePerFightLabel;
    Ref<Button> quickHardCurrencyButton;
    Ref<Button> quickFreeButton;
    Ref<Button> closeButton;
    Ref<Label> quickHardCurrencyButtonLabel;
    Ref<Label> quickFreeButtonLabel;
    // White if the gems suffice, red if not.
    Ref<Label> quickHardCurrencyCostLabel;
    // Empty as soon as the claim is free.
    Ref<Label> quickFreeCooldownLabel;
    Ref<Label> idleTimeLabel;
    SCENE_MEMBERS(IdleInfoPopupView, PopupViewBase, idleMobViews, noMobsNote, areaNameLabel, timePerFightLabel,
                  quickHardCurrencyButton, quickFreeButton, closeButton, quickHardCurrencyButtonLabel,
                  quickFreeButtonLabel, quickHardCurrencyCostLabel, quickFreeCooldownLabel, idleTimeLabel)

    const ClientState* clientState = nullptr;
    // May still be null when OnUpdate runs, which checks for it.
    const IServerTime* serverTime = nullptr;
    const IWorldObjectViewManager* worldObjectViewManager = nullptr;
    // Compared with the clock at each update, so no remaining time has to be counted down.
    DateTime freeTimestamp;
};

} // namespace tolvaris
