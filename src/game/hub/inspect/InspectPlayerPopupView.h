#pragma once

#include "game/hub/inspect/InspectPlayerPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class EquippedItemsView;
class IInventoryItemView;
class Label;
class ScrollView;
class StatsView;

class InspectPlayerPopupView final : public PopupViewBase, public IInspectPlayerPopupView {
public:
    void Initialize(ITooltipManager& tooltips, const IStatsCalculator& statsCalculator, bool canDuel) override;
    void SetProfile(const HeroPublicProfile& profile) override;
    void SetEquippedItems(const std::vector<EvaluatedItemPtr>& equippedItems) override;
    void SetStats(const Stats& finalStats) override;

private:
    void OnLoaded() override;
    /// Gives the list of stats the height of as many whole rows as the screen has room for, all of them where it can.
    void OnLateUpdate() override;
    void OnItemHoldStarted(IInventoryItemView* cell);
    void ShowStats();

    Ref<Label> titleLabel, infoLabel;
    Ref<StatsView> statsView;
    Ref<EquippedItemsView> equippedItemsView;
    Ref<Button> fightButton, closeButton;
    Ref<ScrollView> statsList;
    /// Kept free above and below the card, in its parent's units: the tab bar's height and a little.
    float screenMargin = 0;
    SCENE_MEMBERS(InspectPlayerPopupView, PopupViewBase, titleLabel, infoLabel, statsView, equippedItemsView,
                  fightButton, closeButton, statsList, screenMargin)

    ITooltipManager* tooltipManager = nullptr;
    Stats stats;
    int heroLevel = 0;
    int itemLevel = 0;
};

} // namespace tolvaris
