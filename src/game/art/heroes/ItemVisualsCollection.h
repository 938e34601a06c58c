#pragma once

#include "game/art/collections/AssetCollection.h"
#include "game/art/heroes/ItemVisual.h"

namespace tolvaris {

class IBlueprintProvider;

/// The looks of all items, by the key that their blueprints name. The game's is "data/ItemVisuals".
class ItemVisualsCollection : public AssetCollection<ItemVisual> {
public:
    /// Binds the shared asset to the session's game data. Call it before `GetVisualsFromItems`, once a session.
    void Initialize(const IBlueprintProvider& provider) const { blueprintProvider = &provider; }

    /// In the order of the items, without those that have no look.
    std::vector<ItemVisualInstance> GetVisualsFromItems(const InventoryItemList& equippedItems,
                                                        HeroClass heroClass) const;

private:
    mutable const IBlueprintProvider* blueprintProvider = nullptr;

    BOOST_DESCRIBE_CLASS(ItemVisualsCollection, (AssetCollection<ItemVisual>), (), (), ())
};

} // namespace tolvaris
