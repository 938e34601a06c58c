#pragma once

#include "engine/ui/Sprite.h"
#include "game/art/collections/AssetCollection.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/art/icons/IconStudio.h"

namespace tolvaris {

/// The looks behind one view key.
struct WorldObjectViewSettings : NamedAsset {
    std::string key;
    Template<> worldTemplate;
    Template<> combatTemplate;
    /// For what has no model to draw a portrait of.
    Sprite icon;
    /// How the portrait shows the model: turned a little, as a figure looks at its opponent.
    IconPose portrait{.rotation = {0, -25, 0}};
};
BOOST_DESCRIBE_STRUCT(WorldObjectViewSettings, (NamedAsset), (key, worldTemplate, combatTemplate, icon, portrait))

/// The looks of all mobs and world objects. The game's is "data/WorldObjectViews".
struct WorldObjectViewSettingsCollection : AssetCollection<WorldObjectViewSettings> {
    std::vector<WorldObjectViewSettings> settings;
    Template<> defaultWorldTemplate;
    Template<> defaultCombatTemplate;
    Sprite defaultIcon;
    std::shared_ptr<const HeroViewSpawnHelper> heroViewSpawnHelper;
};
BOOST_DESCRIBE_STRUCT(WorldObjectViewSettingsCollection, (AssetCollection<WorldObjectViewSettings>),
                      (settings, defaultWorldTemplate, defaultCombatTemplate, defaultIcon, heroViewSpawnHelper))

} // namespace tolvaris
