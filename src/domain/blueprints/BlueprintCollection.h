#pragma once

#include "core/DateTime.h"
#include "domain/blueprints/BlueprintCategory.h"

#include <type_traits>
#include <utility>

namespace tolvaris {

/// Fixed identifiers shared with the server.
namespace BlueprintConstants {
inline constexpr std::int64_t HeroInventoryBlueprintId = 1000;
inline constexpr std::int64_t HeroEquipmentBlueprintId = 2000;
inline constexpr std::int64_t StartingWeaponBlueprint = 10000;
} // namespace BlueprintConstants

/// One complete set of game data: a list for each category, in the order its records arrived. No entry is null.
struct BlueprintCollection {
    /// When the server last changed the set.
    DateTime lastUpdated;

#define TOLVARIS_LIST(Record, list) BlueprintList<Record> list;
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_LIST)
#undef TOLVARIS_LIST

    template <class T>
    BlueprintList<T>& ListOf() {
        return this->*ListMember(std::type_identity<T>{});
    }

    template <class T>
    const BlueprintList<T>& ListOf() const {
        return this->*ListMember(std::type_identity<T>{});
    }

    /// Appends a record to the list of its category.
    template <class T>
    void Add(T record) {
        ListOf<T>().push_back(std::make_shared<const T>(std::move(record)));
    }

    /// Orders every list by ascending identifier.
    void Sort();

private:
#define TOLVARIS_LIST_MEMBER(Record, list)                                                                             \
    static constexpr BlueprintList<Record> BlueprintCollection::* ListMember(std::type_identity<Record>) {             \
        return &BlueprintCollection::list;                                                                             \
    }
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_LIST_MEMBER)
#undef TOLVARIS_LIST_MEMBER
};

} // namespace tolvaris
