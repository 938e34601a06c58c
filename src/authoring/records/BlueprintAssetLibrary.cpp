/*
 * Turns a collection of records into linked assets and back, with one shelf per category. A shelf
 * keeps its assets in the order added, for listing and export, and an index by id, through which
 * references are resolved. The index takes the ids as they are when it is built, so a changed id
 * is found only after RebuildCache.
 */
#include "authoring/records/BlueprintAssetLibrary.h"

#include "authoring/records/BlueprintAssets.h"
#include "domain/blueprints/BlueprintCollection.h"

namespace tolvaris {

BlueprintAssetLibrary::BlueprintAssetLibrary(const BlueprintCollection& records) {
    ForEachCategory([&]<class T>() {
        for (const BlueprintPtr<T>& record : records.ListOf<T>()) {
            const auto asset = std::make_shared<AssetOf<T>>();
            // Filled before it is added, since Add reads the id for the index.
            asset->UpdateFromDomain(*record);
            Add(BlueprintTraits<T>::category, asset);
        }
    });
    // Only now can every id be found.
    ForEachCategory([&]<class T>() {
        // Both lists have the same order, so position i pairs an asset with its own record even
        // where ids repeat.
        const std::vector<BlueprintAssetPtr>& assets = GetAllLocal(BlueprintTraits<T>::category);
        for (std::size_t i = 0; i < assets.size(); ++i)
            static_cast<AssetOf<T>&>(*assets[i]).UpdateReferences(*records.ListOf<T>()[i], *this);
    });
}

BlueprintCollection BlueprintAssetLibrary::Export() const {
    BlueprintCollection records;
    ForEachCategory([&]<class T>() {
        for (const BlueprintAssetPtr& asset : GetAllLocal(BlueprintTraits<T>::category))
            records.Add(static_cast<const AssetOf<T>&>(*asset).ToDomain());
    });
    return records;
}

BlueprintAssetPtr BlueprintAssetLibrary::Evaluate(BlueprintCategory category, std::int64_t id) const {
    const auto& byId = shelves.at(static_cast<std::size_t>(category)).byId;
    const auto found = byId.find(id);
    // Id 0 stands for an empty reference and finds nothing, even if an asset carries it.
    return id != 0 && found != byId.end() ? found->second : nullptr;
}

const std::vector<BlueprintAssetPtr>& BlueprintAssetLibrary::GetAllLocal(BlueprintCategory category) const {
    return shelves.at(static_cast<std::size_t>(category)).assets;
}

std::int64_t BlueprintAssetLibrary::GetNextId(BlueprintCategory category) const {
    // Starting at 0 makes 1 the next id in an empty category.
    std::int64_t highest = 0;
    for (const BlueprintAssetPtr& asset : GetAllLocal(category))
        highest = std::max(highest, asset->GetId());
    if (highest == std::numeric_limits<std::int64_t>::max())
        throw OverflowError("There is no id above the highest.");
    return highest + 1;
}

void BlueprintAssetLibrary::RebuildCache() {
    duplicates.clear();
    for (Shelf& shelf : shelves) {
        shelf.byId.clear();
        for (const BlueprintAssetPtr& asset : shelf.assets)
            Index(shelf, asset);
    }
}

void BlueprintAssetLibrary::Add(BlueprintCategory category, const BlueprintAssetPtr& asset) {
    Shelf& shelf = shelves.at(static_cast<std::size_t>(category));
    shelf.assets.push_back(asset);
    Index(shelf, asset);
}

// The first asset with an id keeps it; a later one stays on the shelf but goes to the duplicates
// and cannot be looked up.
void BlueprintAssetLibrary::Index(Shelf& shelf, const BlueprintAssetPtr& asset) {
    if (!shelf.byId.emplace(asset->GetId(), asset).second)
        duplicates.push_back(asset);
}

} // namespace tolvaris
