#pragma once

// How the conversions are made: a wire record's members are copied, by name, to or from its domain record.

#include "core/Errors.h"
#include "protocol/ConversionGroups.h"
#include "protocol/ReceivedRanges.h"
#include "protocol/json/WireRecord.h"

#include <memory>
#include <string>

namespace tolvaris::detail {

template <class T, template <class...> class Template>
inline constexpr bool isInstanceOf = false;

// Matches Nullable<T> for every T, which std::is_same_v cannot express.
template <template <class...> class Template, class... Arguments>
inline constexpr bool isInstanceOf<Template<Arguments...>, Template> = true;

template <class From, class To, class... Context>
void CopyToDomain(const From& from, To& to, const char* member, const Context&... context) {
    // Identical types come first, so a Nullable that the domain record also holds as Nullable
    // keeps its absence instead of throwing.
    if constexpr (std::is_same_v<From, To>) {
        to = from;
    } else if constexpr (isInstanceOf<From, Nullable>) {
        if (!from)
            throw ArgumentError(std::string(member) + " is absent.");
        // Unwraps and chooses again, still under the member's name.
        CopyToDomain(*from, to, member, context...);
    } else if constexpr (requires { ToDomain(from, context...); }) {
        // A conversion that takes the context wins over one without it, so a hero's id is not
        // silently dropped.
        to = ToDomain(from, context...);
    } else {
        to = ToDomain(from);
    }
}

// A Nullable target is always made present: an empty list is sent as empty, not as null.
template <class From, class To>
void CopyToDto(const From& from, To& to) {
    if constexpr (std::is_same_v<From, To>)
        to = from;
    else if constexpr (isInstanceOf<To, Nullable>)
        CopyToDto(from, to.emplace());
    else
        to = ToDto(from);
}

/// `context` goes to those members' conversions that take it.
template <class Record, class Dto, class... Context>
Record MembersToDomain(const Dto& dto, const Context&... context) {
    Record record;
    ForEachMemberPair(std::type_identity<Dto>(), dto, record, [&](const auto& from, auto& to, const char* member) {
        CopyToDomain(from, to, member, context...);
    });
    // Only records with a CheckReceived overload are checked, and after all members are filled. A
    // currency amount of -1 throws here, so no record is returned.
    if constexpr (requires { CheckReceived(record); })
        CheckReceived(record);
    return record;
}

template <class Dto, class Record>
Dto MembersToDto(const Record& record) {
    Dto dto;
    ForEachMemberPair(std::type_identity<Dto>(), record, dto,
                      [](const auto& from, auto& to, const char*) { CopyToDto(from, to); });
    return dto;
}

} // namespace tolvaris::detail

/// Defines what TOLVARIS_CONVERSIONS declared, member by member.
#define TOLVARIS_DEFINE_CONVERSIONS(Group, Record, Dto)                                                                \
    Dto Group::ToDto(const Record& record) {                                                                           \
        return detail::MembersToDto<Dto>(record);                                                                      \
    }                                                                                                                  \
    Record Group::ToDomain(const Dto& dto) {                                                                           \
        return detail::MembersToDomain<Record>(dto);                                                                   \
    }
