/*
 * Finds assets by name through a dictionary that is built on first use and then added to, never
 * rebuilt while it holds anything. Get and Create both build it first, so a collection with
 * missing or repeated assets fails in either.
 */
#include "game/art/collections/AssetCollection.h"

#include "core/Errors.h"
#include "core/Log.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace tolvaris {

AssetCollectionBase::AssetPtr AssetCollectionBase::Get(const std::string& name) const {
    BuildDictionary();
    if (const auto known = itemDictionary.find(name); known != itemDictionary.end())
        return known->second;
    // Catches assets that were added or named after the dictionary was built, and remembers them
    // for the next call.
    for (const AssetPtr& item : AllItems())
        if (item && item->assetName == name)
            return itemDictionary[name] = item;
    return nullptr;
}

std::shared_ptr<NamedAsset> AssetCollectionBase::Create(const std::string& name) {
    // Must come before the append, or the new asset would be indexed under its own, still empty
    // name.
    BuildDictionary();
    const std::shared_ptr<NamedAsset> item = AppendItem();
    itemDictionary[name] = item;
    return item;
}

void AssetCollectionBase::BuildDictionary() const {
    if (!itemDictionary.empty())
        return;
    const std::vector<AssetPtr> all = AllItems();
    std::unordered_map<std::string, AssetPtr> byName;
    std::vector<std::string> names;
    for (const AssetPtr& item : all) {
        if (item) {
            byName.emplace(item->assetName, item);
            names.push_back(item->assetName);
        }
    }
    // A null asset or a repeated name leaves fewer entries than assets: "a", "a", "b" give 2
    // against 3. The dictionary is then left empty, so the next call checks again.
    if (byName.size() == all.size()) {
        itemDictionary = std::move(byName);
        return;
    }

    std::vector<std::string> repeated;
    for (const std::string& name : names)
        if (std::ranges::count(names, name) > 1 && std::ranges::count(repeated, name) == 0)
            repeated.push_back(name);
    Log::Error("Error for {}: {}", assetName, fmt::join(repeated, ","));
    const ArgumentError failure("An asset of the collection is missing, or two have the same name.");
    Log::Exception(std::make_exception_ptr(failure));
    throw failure;
}

} // namespace tolvaris
