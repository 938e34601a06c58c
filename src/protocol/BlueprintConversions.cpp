/*
 * Converts game data between wire and domain form, one category at a time.
 * TOLVARIS_BLUEPRINT_CATEGORIES drives both the conversions of the single records and the lists
 * copied in each direction, so an entry there reaches all of them.
 */
#include "protocol/BlueprintConversions.h"

#include "domain/Blueprints.h"
#include "protocol/Conversions.h"
#include "protocol/MemberCopy.h"
#include "protocol/json/BlueprintMembers.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

// An absent list throws, while an empty one gives an empty result. `name` serves the error texts
// only.
template <class Record, class Dto>
BlueprintList<Record> CategoryToDomain(const WireList<Dto>& category, const char* name) {
    if (!category)
        throw ArgumentError(fmt::format("BlueprintCollectionDto.{} is absent.", name));

    BlueprintList<Record> records;
    records.reserve(category->size());
    for (const Dto& dto : category) {
        try {
            records.push_back(std::make_shared<const Record>(ToDomain(dto)));
        } catch (const ArgumentError& error) {
            // Puts the record's id and list before the inner message, as that alone does not tell
            // which record failed.
            throw ArgumentError(fmt::format("Record {} of {}: {}", dto.id, name, error.what()));
        }
    }
    return records;
}

// `Dto` comes first because callers must name it, while `Record` is deduced. Each pointer is
// dereferenced, so none may be null.
template <class Dto, class Record>
std::vector<Dto> CategoryToDto(const BlueprintList<Record>& records) {
    std::vector<Dto> category;
    category.reserve(records.size());
    for (const BlueprintPtr<Record>& record : records)
        category.push_back(ToDto(*record));
    return category;
}

} // namespace

TOLVARIS_DEFINE_CONVERSIONS(StatsExtensions, Stats, StatsDto)
TOLVARIS_DEFINE_CONVERSIONS(CombatStatsExtensions, CombatModifierStats, CombatModifierStatsDto)

#define TOLVARIS_DEFINE(Record, list) TOLVARIS_DEFINE_CONVERSIONS(Record##Extensions, Record, Record##Dto)
TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_DEFINE)
#undef TOLVARIS_DEFINE

BlueprintCollection BlueprintCollectionExtensions::ToDomain(const BlueprintCollectionDto& dto) {
    BlueprintCollection collection;
    collection.lastUpdated = dto.lastUpdated;
// An entry (ItemBlueprint, items) becomes collection.items =
// CategoryToDomain<ItemBlueprint>(dto.items, "items"), so errors carry the member's own name.
#define TOLVARIS_CONVERT(Record, list) collection.list = CategoryToDomain<Record>(dto.list, #list);
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_CONVERT)
#undef TOLVARIS_CONVERT
    return collection;
}

BlueprintCollectionDto BlueprintCollectionExtensions::ToDto(const BlueprintCollection& record) {
    BlueprintCollectionDto dto;
    dto.lastUpdated = record.lastUpdated;
#define TOLVARIS_CONVERT(Record, list) dto.list = CategoryToDto<Record##Dto>(record.list);
    TOLVARIS_BLUEPRINT_CATEGORIES(TOLVARIS_CONVERT)
#undef TOLVARIS_CONVERT
    return dto;
}

} // namespace tolvaris
