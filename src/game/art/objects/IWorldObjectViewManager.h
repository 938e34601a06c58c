#pragma once

#include "engine/ui/Sprite.h"
#include "game/art/objects/WorldObjectVisualBase.h"

namespace tolvaris {

class ItemVisualsCollection;
struct HeroPublicProfile;

/// Turns a view key into something visible; an unknown key gives the defaults. Models are made at the top of the active
/// scene, for the caller to parent, place and destroy.
class IWorldObjectViewManager {
public:
    virtual ~IWorldObjectViewManager() = default;

    virtual Ref<WorldObjectVisualBase> CreateWorldView(const std::string& key) = 0;
    virtual Ref<WorldObjectVisualBase> CreateCombatView(const std::string& key) = 0;
    virtual Sprite GetIcon(const std::string& key) const = 0;
    /// The hero in its equipment, weapon in hand.
    virtual Ref<WorldObjectVisualBase> CreateHeroCombatView(const HeroPublicProfile& heroProfile,
                                                            const ItemVisualsCollection& visualsCollection) = 0;
};

} // namespace tolvaris
