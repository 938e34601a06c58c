/*
 * Looks up the listed item visuals and puts them on the hero model when the object is created.
 * Every key is resolved before the hero is touched, so an unknown one throws without leaving it
 * half dressed.
 */
#include "game/art/heroes/HeroOutfit.h"

#include "game/art/heroes/HeroVisuals.h"

namespace tolvaris {

void HeroOutfit::OnCreated() {
    HeroVisuals* const hero = Object().GetComponentInChildren<HeroVisuals>();
    if (!hero || !itemVisualsCollection)
        throw InvalidOperationError("An outfit needs a hero model and item visuals.");
    std::vector<ItemVisualInstance> visuals;
    for (const std::string& key : items) {
        visuals.push_back({itemVisualsCollection->GetTyped(key), nullptr, heroClass});
        if (!visuals.back().visual)
            throw KeyNotFoundError("There is no item visual " + key);
    }
    // Must come before dressing, which picks the body texture by class.
    hero->SetHeroClass(heroClass);
    hero->ApplyVisuals(visuals, seed, weaponHolstered);
}

} // namespace tolvaris
