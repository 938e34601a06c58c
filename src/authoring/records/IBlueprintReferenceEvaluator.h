#pragma once

#include "authoring/records/BlueprintAsset.h"
#include "core/Errors.h"

#include <fmt/format.h>

namespace tolvaris {

/// Finds assets by id. The typed operations throw an InvalidOperationError for an answer of another class.
class IBlueprintReferenceEvaluator {
public:
    virtual ~IBlueprintReferenceEvaluator() = default;

    /// The assets whose id an earlier one of their category has.
    virtual const std::vector<BlueprintAssetPtr>& Duplicates() const = 0;
    /// Null for id 0 and for an unknown id.
    virtual BlueprintAssetPtr Evaluate(BlueprintCategory category, std::int64_t id) const = 0;
    virtual const std::vector<BlueprintAssetPtr>& GetAllLocal(BlueprintCategory category) const = 0;
    /// An id that no asset of the category has.
    virtual std::int64_t GetNextId(BlueprintCategory category) const = 0;
    /// To be called after ids have changed.
    virtual void RebuildCache() = 0;

    template <class T>
    std::shared_ptr<AssetOf<T>> Evaluate(Id<T> id) const {
        return As<AssetOf<T>>(Evaluate(BlueprintTraits<T>::category, id.value));
    }

    template <class TAsset>
    std::shared_ptr<TAsset> GetLocalSO(std::int64_t id) const {
        return Evaluate(Id<typename TAsset::Record>(id));
    }

    template <class TAsset>
    std::vector<std::shared_ptr<TAsset>> GetAllLocalSO() const {
        std::vector<std::shared_ptr<TAsset>> all;
        for (const BlueprintAssetPtr& asset : GetAllLocal(BlueprintTraits<typename TAsset::Record>::category))
            all.push_back(As<TAsset>(asset));
        return all;
    }

private:
    template <class TAsset>
    static std::shared_ptr<TAsset> As(const BlueprintAssetPtr& asset) {
        if (asset && !dynamic_cast<TAsset*>(asset.get()))
            ThrowWrongClass(*asset, BlueprintTraits<typename TAsset::Record>::typeName);
        return std::static_pointer_cast<TAsset>(asset);
    }

    [[noreturn]] static void ThrowWrongClass(const BlueprintAsset& asset, std::string_view typeName) {
        throw InvalidOperationError(fmt::format("The asset {} is no {}SO.", asset.GetId(), typeName));
    }
};

} // namespace tolvaris
