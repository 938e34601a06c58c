#pragma once

#include "game/art/collections/AssetCollection.h"

#include <boost/describe/enum.hpp>

#include <optional>

namespace tolvaris {

class SceneManager;

BOOST_DEFINE_ENUM_CLASS(AssetType, None, Texture2D, ItemVisual, WorldObjectViewSettings, CombatBuffVFXView,
                        CombatSkillVisualView, CombatSkillLogicEffect)

/// Finds assets of any kind by name.
class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;

    /// Null when there is no such asset, or no collection of that type.
    virtual std::shared_ptr<const void> Get(std::type_index type, const std::string& name) const = 0;

    template <class T>
    std::shared_ptr<const T> Get(const std::string& name) const {
        const std::shared_ptr<const void> asset = Get(typeid(T), name);
        if constexpr (std::derived_from<T, NamedAsset>)
            return std::static_pointer_cast<const T>(std::static_pointer_cast<const NamedAsset>(asset));
        else
            return std::static_pointer_cast<const T>(asset);
    }
};

/// Looks in the collection of the type asked for. A `Texture` is the icon of an item's icon name, as the game shows it:
/// "ItemIcons/<name>", packaged or drawn from the item's model.
class AssetProvider final : public IAssetProvider {
public:
    /// Two collections of one type are an ArgumentError.
    AssetProvider(SceneManager& scenes, const std::vector<std::shared_ptr<AssetCollectionBase>>& assetCollections);

    using IAssetProvider::Get;
    std::shared_ptr<const void> Get(std::type_index type, const std::string& name) const override;
    /// Null for a type without a collection.
    std::shared_ptr<NamedAsset> Create(std::type_index type, const std::string& name);

    static std::optional<std::type_index> GetTypeFromAssetType(AssetType assetType);
    static const std::string& EvaluateAssetKey(const NamedAsset& asset) { return asset.assetName; }

private:
    SceneManager& scenes;
    std::unordered_map<std::type_index, std::shared_ptr<AssetCollectionBase>> assetCollectionMap;
};

} // namespace tolvaris
