/*
 * Splits the hero screen into a view interface and the presenter that drives it. The view reports
 * button presses as events and hands out three panels, and the presenter holds one child presenter
 * for each of them. The profile and the visibility of the stats travel down through
 * `UpdateProfile` and `SetStatsVisuals`.
 */
#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class EquipmentInventoryPresenter;
class EquippedItemsPresenter;
class IEquipmentInventoryView;
class IEquippedItemsView;
class IItemPreviewManager;
class IPopupManager;
class IStatsView;
class StatsPresenter;
struct HeroPublicProfile;

class IHeroScreenView : public IScreenView {
public:
    Event<> skillsButtonClicked;
    Event<> talentsButtonClicked;
    Event<> toggleStatsButtonClicked;

    virtual IEquipmentInventoryView& GetEquipmentInventoryView() const = 0;
    virtual IStatsView& GetStatsView() const = 0;
    virtual IEquippedItemsView& GetEquippedItemsView() const = 0;

    /// The first profile decides the model; later ones only dress it.
    virtual void UpdateProfile(const HeroPublicProfile& profile) = 0;
    /// False shows the detailed stats.
    virtual void SetStatsVisuals(bool state) = 0;
};

/// The hero between its worn items, above its stats and its bag.
class HeroScreenPresenter final : public IScreenPresenter {
public:
    HeroScreenPresenter(Ref<IHeroScreenView> view, IGameClient& client, ClientState& clientState,
                        ScreenManager& screenManager, IItemPreviewManager& itemPreviewManager,
                        IPopupManager& popupManager, IAnalyticsManager& analyticsManager, Preferences& preferences);

    Task<> Show() override;
    Task<> Hide() override { return view->Hide(); }
    void UpdatePips();

private:
    void OnToggleStatsClicked();
    void OnProfileChanged(const HeroPublicProfile& profile);

    Ref<IHeroScreenView> view;
    // Held by reference, so the client state has to outlive this presenter.
    ClientState& clientState;
    Ref<EquipmentInventoryPresenter> equipmentInventoryPresenter;
    Ref<EquippedItemsPresenter> equippedItemsPresenter;
    Ref<StatsPresenter> statsPresenter;
    // True is the value for which `SetStatsVisuals` hides the detailed stats.
    bool statsToggleState = true;
    // Declared last and therefore destroyed first: the subscriptions end before the child
    // presenters and the view are released.
    Subscriptions subscriptions;
};

} // namespace tolvaris
