#pragma once

#include "authoring/records/IBlueprintReferenceEvaluator.h"

#include <array>
#include <unordered_map>

namespace tolvaris {

/// Owns a set of assets. Of two with one id, the earlier is found.
class BlueprintAssetLibrary final : public IBlueprintReferenceEvaluator {
public:
    BlueprintAssetLibrary() = default;
    /// An asset for each record, with its references set.
    explicit BlueprintAssetLibrary(const BlueprintCollection& records);

    BlueprintCollection Export() const;

    /// Adds an empty asset with the next id.
    template <class TAsset>
    std::shared_ptr<TAsset> Create() {
        constexpr BlueprintCategory category = BlueprintTraits<typename TAsset::Record>::category;
        const auto asset = std::make_shared<TAsset>();
        asset->id = GetNextId(category);
        Add(category, asset);
        return asset;
    }

    using IBlueprintReferenceEvaluator::Evaluate;
    const std::vector<BlueprintAssetPtr>& Duplicates() const override { return duplicates; }
    BlueprintAssetPtr Evaluate(BlueprintCategory category, std::int64_t id) const override;
    const std::vector<BlueprintAssetPtr>& GetAllLocal(BlueprintCategory category) const override;
    /// One above the highest.
    std::int64_t GetNextId(BlueprintCategory category) const override;
    void RebuildCache() override;

private:
    struct Shelf {
        std::vector<BlueprintAssetPtr> assets;
        std::unordered_map<std::int64_t, BlueprintAssetPtr> byId;
    };

    void Add(BlueprintCategory category, const BlueprintAssetPtr& asset);
    void Index(Shelf& shelf, const BlueprintAssetPtr& asset);

    std::array<Shelf, static_cast<std::size_t>(BlueprintCategory::Count)> shelves;
    std::vector<BlueprintAssetPtr> duplicates;
};

} // namespace tolvaris
