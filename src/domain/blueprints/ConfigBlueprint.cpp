/*
 * Reads single entries of a setting by index and falls back to the caller's default when the list
 * is too short.
 */
#include "domain/blueprints/ConfigBlueprint.h"

#include "core/Errors.h"

namespace tolvaris {

// With `values` {5}, index 0 gives 5 whatever the default is, and index 1 with default 9 gives 9.
int ConfigBlueprint::GetValue(int index, int defaultValue) const {
    return HasIndex(values, index) ? At(values, index) : defaultValue;
}

std::string ConfigBlueprint::GetString(int index, std::string_view defaultValue) const {
    return HasIndex(strings, index) ? At(strings, index) : std::string(defaultValue);
}

std::int64_t ConfigBlueprint::GetId(int index, std::int64_t defaultValue) const {
    return HasIndex(ids, index) ? At(ids, index) : defaultValue;
}

} // namespace tolvaris
