#pragma once

#include "domain/blueprints/BlueprintCategory.h"

namespace tolvaris {

class IBlueprintReferenceEvaluator;

/// A game-data record in the form in which it is authored: linked to other assets, where the record has their ids.
class BlueprintAsset {
public:
    virtual ~BlueprintAsset() = default;

    virtual std::int64_t GetId() const = 0;

    /// Hooks for tools that track changes; nothing here does.
    void MarkAsChanged() {}
    static void MarkAnyAsChanged() {}
};

using BlueprintAssetPtr = std::shared_ptr<BlueprintAsset>;

template <class TDomain>
class BlueprintAssetBase : public BlueprintAsset {
public:
    using Record = TDomain;

    /// An empty reference gives id 0, and absent stats or modifiers give zeros.
    virtual TDomain ToDomain() const = 0;
    /// Takes everything but the references: single ones stay, and lists of them are emptied.
    virtual void UpdateFromDomain(const TDomain& blueprint) = 0;
    /// Sets the references alone, in field order. An id that names no asset leaves its place empty.
    virtual void UpdateReferences(const TDomain& blueprint, const IBlueprintReferenceEvaluator& referenceEvaluator) = 0;
};

template <class TDomain>
struct AssetClassOf;

#define TOLVARIS_ASSET_CLASS(Record, list)                                                                             \
    struct Record##SO;                                                                                                 \
    template <>                                                                                                        \
    struct AssetClassOf<Record> {                                                                                      \
        using Type = Record##SO;                                                                                       \
    };
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_ASSET_CLASS)
#undef TOLVARIS_ASSET_CLASS

/// `AssetOf<AreaBlueprint>` is `AreaBlueprintSO`.
template <class TDomain>
using AssetOf = typename AssetClassOf<TDomain>::Type;

/// Weak, because assets refer to each other in circles. A reference to a deleted asset is empty.
template <class TDomain>
using AssetReference = std::weak_ptr<AssetOf<TDomain>>;

} // namespace tolvaris
