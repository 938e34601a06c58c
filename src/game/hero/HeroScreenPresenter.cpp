/*
 * Runs the hero screen by splitting its view among three child presenters, for the inventory, the
 * equipped items and the stats. What remains here is the profile, the stats toggle and the way to
 * the other screens.
 */
#include "game/hero/HeroScreenPresenter.h"

#include "game/hero/equipment/EquippedItemsPresenter.h"
#include "game/hero/inventory/EquipmentInventoryPresenter.h"
#include "game/hero/skills/SkillsScreenPresenter.h"
#include "game/hero/stats/StatsPresenter.h"
#include "game/hero/talents/TalentsScreenPresenter.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/social/IHeroPublicProfileProvider.h"

namespace tolvaris {

// The children get plain pointers to parts of `view`, so they depend on the view staying alive.
HeroScreenPresenter::HeroScreenPresenter(Ref<IHeroScreenView> view, IGameClient& client, ClientState& clientState,
                                         ScreenManager& screenManager, IItemPreviewManager& itemPreviewManager,
                                         IPopupManager& popupManager, IAnalyticsManager& analyticsManager,
                                         Preferences& preferences)
    : view(view), clientState(clientState),
      equipmentInventoryPresenter(MakeRef<EquipmentInventoryPresenter>(&view->GetEquipmentInventoryView(), clientState,
                                                                       client, itemPreviewManager, popupManager,
                                                                       analyticsManager, preferences)),
      equippedItemsPresenter(MakeRef<EquippedItemsPresenter>(&view->GetEquippedItemsView(), clientState, client,
                                                             itemPreviewManager, popupManager)),
      statsPresenter(MakeRef<StatsPresenter>(&view->GetStatsView(), clientState)) {
    // Both buttons call the screen manager directly, so it must outlive these subscriptions.
    subscriptions +=
        view->skillsButtonClicked.Subscribe(&screenManager, &ScreenManager::ChangeScreen<SkillsScreenPresenter>);
    subscriptions +=
        view->talentsButtonClicked.Subscribe(&screenManager, &ScreenManager::ChangeScreen<TalentsScreenPresenter>);
    subscriptions += view->toggleStatsButtonClicked.Subscribe(this, &HeroScreenPresenter::OnToggleStatsClicked);

    // Brings the view in line with the flag from the start, so the first click flips what is
    // really shown.
    view->SetStatsVisuals(statsToggleState);
    // The local profile fills the screen at once; the subscription then delivers updates for the
    // hero who is current at this moment.
    view->UpdateProfile(clientState.GetLocalPublicProfile());
    subscriptions += clientState.heroPublicProfileProvider->Get(clientState.CurrentHeroId())
                         .Subscribe(this, &HeroScreenPresenter::OnProfileChanged);
}

Task<> HeroScreenPresenter::Show() {
    // The refresh is started but not awaited: the screen opens with the items known now.
    Ignore(clientState.inventoryState->TryRefresh());
    equipmentInventoryPresenter->UpdateItems();
    view->UpdateProfile(clientState.GetLocalPublicProfile());
    return view->Show();
}

void HeroScreenPresenter::UpdatePips() {
    equipmentInventoryPresenter->UpdatePips();
}

void HeroScreenPresenter::OnToggleStatsClicked() {
    statsToggleState = !statsToggleState;
    view->SetStatsVisuals(statsToggleState);
}

void HeroScreenPresenter::OnProfileChanged(const HeroPublicProfile& profile) {
    // The empty profile stands for one that has not loaded.
    if (profile.heroId != 0)
        view->UpdateProfile(profile);
}

} // namespace tolvaris
