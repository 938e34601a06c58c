/*
 * Shows one hero's name and class icon, or hides everything under the root when the place has no
 * hero.
 */
#include "game/world/encounters/HeroSlotView.h"

#include "domain/player/PlayerRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void HeroSlotView::SetEmpty() {
    nameLabel->SetPlainText("<Empty>");
    root->SetActive(false);
}

void HeroSlotView::SetHero(const HeroPublicProfile& profile) {
    nameLabel->SetPlainText(profile.name);
    icon->SetSprite(profile.heroClass == HeroClass::Warrior ? warriorIcon : mageIcon);
    root->SetActive(true);
}

} // namespace tolvaris
