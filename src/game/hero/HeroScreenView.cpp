/*
 * Draws the hero screen: it relays three buttons as events, shows the hero's name, level and
 * model, and toggles the detailed stats. `Initialize` hands the game state to the child panels,
 * which presenters then reach through the getters. The model is spawned by the first
 * `UpdateProfile`; until then `Show` has none to turn.
 */
#include "game/hero/HeroScreenView.h"

#include "core/Enum.h"
#include "domain/player/PlayerRecords.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/hero/equipment/EquippedItemsView.h"
#include "game/hero/inventory/EquipmentInventoryView.h"
#include "game/hero/stats/StatsView.h"
#include "game/state/ClientState.h"
#include "game/state/badges/IPipManager.h"
#include "game/ui/widgets/PipBadgeView.h"
#include "game/world/heroes/LocalHeroView.h"

#include <fmt/core.h>

namespace tolvaris {

void HeroScreenView::OnLoaded() {
    subscriptions += skillsButton->clicked.ForwardTo(skillsButtonClicked);
    subscriptions += talentsButton->clicked.ForwardTo(talentsButtonClicked);
    subscriptions += toggleStatsButton->clicked.ForwardTo(toggleStatsButtonClicked);
}

void HeroScreenView::Initialize(const ClientState& clientState) {
    equipmentInventoryView->Initialize(clientState);
    // The panel keeps this plain pointer to look up locks, so the inventory state has to stay
    // alive for as long as the panel draws items.
    equippedItemsView->Initialize(clientState.inventoryState.get());
    subscriptions += clientState.pipManager->SkillScreen().Subscribe(skillButtonPip.Get(), &PipBadgeView::SetStatus);
}

IEquipmentInventoryView& HeroScreenView::GetEquipmentInventoryView() const {
    return *equipmentInventoryView;
}

IStatsView& HeroScreenView::GetStatsView() const {
    return *statsView;
}

IEquippedItemsView& HeroScreenView::GetEquippedItemsView() const {
    return *equippedItemsView;
}

void HeroScreenView::UpdateProfile(const HeroPublicProfile& profile) {
    if (!localHeroView)
        localHeroView = heroViewSpawner->InstantiateLocalHeroView(profile.heroClass, *localHeroViewRoot);
    nameLabel->SetPlainText(profile.name);
    levelLabel->SetText(fmt::format("Level {} {}", profile.level, EnumName(profile.heroClass)));
    localHeroView->UpdateHeroProfile(profile);
}

void HeroScreenView::SetStatsVisuals(bool state) {
    // The flag reads the other way round: true hides the details and gives the button its
    // unselected colours.
    const bool statsShown = !state;
    detailedStats->SetActive(statsShown);
    toggleStatsImage->SetColor(statsShown ? selectedColor : unselectedColor);
    toggleStatsLabel->SetColor(statsShown ? selectedTextColor : unselectedTextColor);
}

Task<> HeroScreenView::Show() {
    SetActive(true);
    // Whatever way the model was turned before, it faces the same way each time the screen opens.
    if (localHeroView)
        localHeroView->Object().SetLocalEulerAngles({0, -180, 0});
    return {};
}

Task<> HeroScreenView::Hide() {
    SetActive(false);
    return {};
}

} // namespace tolvaris
