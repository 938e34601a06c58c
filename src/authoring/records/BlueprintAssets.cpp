/*
 * Copies between assets and records, with one visitor struct for each direction and one for
 * references. The macro at the end defines the three conversion methods of each asset type, which
 * pass their visitor through ForEachField; overload resolution then picks the copy rule from the
 * types of the two fields. UpdateFromDomain sets no reference, so UpdateReferences has to follow
 * with the same record, once the evaluator can find the assets it names.
 */
#include "authoring/records/BlueprintAssets.h"

#include "authoring/records/IBlueprintReferenceEvaluator.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "protocol/BlueprintConversions.h"

namespace tolvaris {
namespace {

/// Sets a record's field from an asset's.
struct Export {
    template <class T>
    void operator()(const T& from, T& to) const {
        to = from;
    }

    // An unset reference, or one whose asset is gone, becomes a default Id. Otherwise the target's
    // present id is written, so a renumbered target is followed.
    template <class TAsset, class T>
    void operator()(const std::weak_ptr<TAsset>& from, Id<T>& to) const {
        const auto asset = from.lock();
        to = asset ? asset->id : Id<T>();
    }

    template <class TAsset, class T>
    void operator()(const std::vector<std::weak_ptr<TAsset>>& from, std::vector<Id<T>>& to) const {
        to.clear();
        // A lost reference still takes its place: three references with the second gone give three
        // ids, the middle one a default Id.
        for (const auto& reference : from)
            (*this)(reference, to.emplace_back());
    }

    template <class TDto, class T>
    void operator()(const std::optional<TDto>& from, T& to) const {
        to = from ? ToDomain(*from) : T();
    }

    void operator()(const Vec3& from, Vector3f& to) const { to = ToDomainVector(from); }
};

/// Sets an asset's field from a record's, but for references.
struct Import {
    template <class T>
    void operator()(T& to, const T& from) const {
        to = from;
    }

    // A single reference keeps its former target until Link replaces it, whereas the list overload
    // below empties its list at once.
    template <class TAsset, class T>
    void operator()(std::weak_ptr<TAsset>&, const Id<T>&) const {}

    template <class TAsset, class T>
    void operator()(std::vector<std::weak_ptr<TAsset>>& to, const std::vector<Id<T>>&) const {
        to.clear();
    }

    template <class TDto, class T>
    void operator()(std::optional<TDto>& to, const T& from) const {
        to = ToDto(from);
    }

    void operator()(Vec3& to, const Vector3f& from) const { to = ToKorvexVector(from); }
};

/// Sets an asset's field from a record's if it is a reference.
struct Link {
    const IBlueprintReferenceEvaluator& evaluator;

    // Accepts any pair of fields, but the two overloads below are more specialised and win for
    // references.
    template <class To, class From>
    void operator()(To&, const From&) const {}

    template <class TAsset, class T>
    void operator()(std::weak_ptr<TAsset>& to, const Id<T>& from) const {
        to = evaluator.Evaluate(from);
    }

    template <class TAsset, class T>
    void operator()(std::vector<std::weak_ptr<TAsset>>& to, const std::vector<Id<T>>& from) const {
        // Built aside, so that an Evaluate that throws for a wrong class leaves the old list
        // whole. An id that finds nothing adds an empty reference, which keeps the list as long as
        // the record's.
        std::vector<std::weak_ptr<TAsset>> references;
        for (const Id<T> id : from)
            references.push_back(evaluator.Evaluate(id));
        to = std::move(references);
    }
};

} // namespace

// ForEachField visits the listed fields alone, so version and id are copied by hand.
#define TOLVARIS_DEFINE_ASSET(Domain, list)                                                                            \
    Domain Domain##SO::ToDomain() const {                                                                              \
        Domain record;                                                                                                 \
        ForEachField(*this, record, Export());                                                                         \
        record.version = version;                                                                                      \
        record.id = id;                                                                                                \
        return record;                                                                                                 \
    }                                                                                                                  \
    void Domain##SO::UpdateFromDomain(const Domain& blueprint) {                                                       \
        ForEachField(*this, blueprint, Import());                                                                      \
        version = blueprint.version;                                                                                   \
        id = blueprint.id;                                                                                             \
    }                                                                                                                  \
    void Domain##SO::UpdateReferences(const Domain& blueprint, const IBlueprintReferenceEvaluator& evaluator) {        \
        ForEachField(*this, blueprint, Link{evaluator});                                                               \
    }
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_DEFINE_ASSET)
#undef TOLVARIS_DEFINE_ASSET

} // namespace tolvaris
