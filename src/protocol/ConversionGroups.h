#pragma once

#include "protocol/Nullable.h"

#include <vector>

/// Declares the two conversions of a record. Its group is an inline namespace, so `ToDomain(dto)` alone finds them.
#define TOLVARIS_CONVERSIONS(Group, Record, Dto)                                                                       \
    inline namespace Group {                                                                                           \
    Dto ToDto(const Record& record);                                                                                   \
    Record ToDomain(const Dto& dto);                                                                                   \
    }

namespace tolvaris {

/// Converts a list in order. `context` is what the elements' conversion takes besides, such as a hero's id.
template <class Dto, class... Context>
auto ToDomain(const std::vector<Dto>& list, const Context&... context)
    -> std::vector<decltype(ToDomain(list.front(), context...))> {
    std::vector<decltype(ToDomain(list.front(), context...))> converted;
    converted.reserve(list.size());
    for (const Dto& element : list)
        converted.push_back(ToDomain(element, context...));
    return converted;
}

template <class Record, class... Context>
auto ToDto(const std::vector<Record>& list, const Context&... context)
    -> std::vector<decltype(ToDto(list.front(), context...))> {
    std::vector<decltype(ToDto(list.front(), context...))> converted;
    converted.reserve(list.size());
    for (const Record& element : list)
        converted.push_back(ToDto(element, context...));
    return converted;
}

/// An absent record or list is an ArgumentError.
template <class Dto, class... Context>
auto ToDomain(const Nullable<Dto>& dto, const Context&... context) -> decltype(ToDomain(*dto, context...)) {
    return ToDomain(*dto, context...);
}

} // namespace tolvaris
