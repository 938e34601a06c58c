#pragma once

#include "engine/scene/NamedAsset.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tolvaris {

/// Data assets of one kind, found by name.
class AssetCollectionBase : public NamedAsset {
public:
    using AssetPtr = std::shared_ptr<const NamedAsset>;

    virtual ~AssetCollectionBase() = default;

    /// Null for an unknown name. While two assets share a name, every call logs that and fails.
    AssetPtr Get(const std::string& name) const;
    /// Appends an empty asset, which is found under `name` although it has no name of its own.
    std::shared_ptr<NamedAsset> Create(const std::string& name);
    virtual std::type_index GetAssetType() const = 0;

private:
    virtual std::vector<AssetPtr> AllItems() const = 0;
    virtual std::shared_ptr<NamedAsset> AppendItem() = 0;

    void BuildDictionary() const;

    /// Empty until it is first needed.
    mutable std::unordered_map<std::string, AssetPtr> itemDictionary;

    BOOST_DESCRIBE_CLASS(AssetCollectionBase, (NamedAsset), (), (), ())
};

/// In a data file each asset is an `<item assetName="...">`, or `<item>path</item>`.
template <class T>
class AssetCollection : public AssetCollectionBase {
public:
    std::shared_ptr<const T> GetTyped(const std::string& name) const {
        return std::static_pointer_cast<const T>(Get(name));
    }

    std::type_index GetAssetType() const override { return typeid(T); }

    std::vector<std::shared_ptr<const T>> items;

private:
    std::vector<AssetPtr> AllItems() const override { return {items.begin(), items.end()}; }

    std::shared_ptr<NamedAsset> AppendItem() override {
        const auto item = std::make_shared<T>();
        items.push_back(item);
        return item;
    }

    BOOST_DESCRIBE_CLASS(AssetCollection, (AssetCollectionBase), (items), (), ())
};

} // namespace tolvaris
