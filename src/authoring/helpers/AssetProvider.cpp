/*
 * Routes a request for an asset by its C++ type to the one collection registered for that type,
 * which then looks up the name. Textures skip the collections and come from the item icons. The
 * map is filled in the constructor alone and holds no null entry, so lookups need not test what
 * they find.
 */
#include "authoring/helpers/AssetProvider.h"

#include "game/art/heroes/ItemVisual.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/objects/WorldObjectViewSettings.h"
#include "game/fight/effects/CombatSkillLogicEffect.h"
#include "game/skills/CombatSkillVisualViewCollection.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"

namespace tolvaris {

AssetProvider::AssetProvider(SceneManager& scenes,
                             const std::vector<std::shared_ptr<AssetCollectionBase>>& assetCollections)
    : scenes(scenes) {
    // The null test comes first because the type is read from the collection; emplace leaves an
    // existing entry alone and reports false for a second one.
    for (const auto& collection : assetCollections)
        if (!collection || !assetCollectionMap.emplace(collection->GetAssetType(), collection).second)
            throw ArgumentError("A collection is missing, or two hold the same type of asset.");
}

std::shared_ptr<const void> AssetProvider::Get(std::type_index type, const std::string& name) const {
    if (type == typeid(Texture))
        return LoadItemIcon(scenes, name).GetTexture();
    const auto collection = assetCollectionMap.find(type);
    return collection == assetCollectionMap.end() ? nullptr : collection->second->Get(name);
}

std::shared_ptr<NamedAsset> AssetProvider::Create(std::type_index type, const std::string& name) {
    const auto collection = assetCollectionMap.find(type);
    return collection == assetCollectionMap.end() ? nullptr : collection->second->Create(name);
}

// None and values beyond the list give an empty result, not an error.
std::optional<std::type_index> AssetProvider::GetTypeFromAssetType(AssetType assetType) {
    switch (assetType) {
    case AssetType::Texture2D: return typeid(Texture);
    case AssetType::ItemVisual: return typeid(ItemVisual);
    case AssetType::WorldObjectViewSettings: return typeid(WorldObjectViewSettings);
    case AssetType::CombatBuffVFXView: return typeid(CombatBuffVFXView);
    case AssetType::CombatSkillVisualView: return typeid(CombatSkillVisualView);
    case AssetType::CombatSkillLogicEffect: return typeid(CombatSkillLogicEffect);
    default: return std::nullopt;
    }
}

} // namespace tolvaris
