#pragma once

#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {

/// Dresses the hero model at or below its object from a scene file, for a figure that stands for no player.
class HeroOutfit final : public Component {
    void OnCreated() override;

    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    HeroClass heroClass = HeroClass::Warrior;
    /// Keys of item visuals.
    std::vector<std::string> items;
    std::int64_t seed = 0;
    bool weaponHolstered = false;
    SCENE_MEMBERS(HeroOutfit, Component, itemVisualsCollection, heroClass, items, seed, weaponHolstered)
};

} // namespace tolvaris
