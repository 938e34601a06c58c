#pragma once

#include "domain/Forward.h"

#include <cstddef>
#include <string_view>

namespace tolvaris {

/// Numbers the categories in collection order.
enum class BlueprintCategory : std::size_t {
#define TOLVARIS_ENUMERATOR(Record, list) Record,
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_ENUMERATOR)
#undef TOLVARIS_ENUMERATOR
        Count
};

/// The `category` and `typeName` of a record type, which may be incomplete.
template <class T>
struct BlueprintTraits;

#define TOLVARIS_TRAITS(Record, list)                                                                                  \
    template <>                                                                                                        \
    struct BlueprintTraits<Record> {                                                                                   \
        static constexpr BlueprintCategory category = BlueprintCategory::Record;                                       \
        static constexpr std::string_view typeName = #Record;                                                          \
    };
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_TRAITS)
#undef TOLVARIS_TRAITS

/// Calls `visit.operator()<Record>()` for each category in collection order: `ForEachCategory([&]<class T>() {...})`.
template <class Visitor>
void ForEachCategory(Visitor&& visit) {
#define TOLVARIS_VISIT(Record, list) visit.template operator()<Record>();
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_VISIT)
#undef TOLVARIS_VISIT
}

} // namespace tolvaris
