#pragma once

#include <boost/describe/class.hpp>

#include <type_traits>

#define TOLVARIS_VISIT_MEMBER(Record, member) visit(from.member, to.member, #Record "." #member);

/// Lists a wire record's members, in the order they are written, for the JSON reader and writer and for the
/// conversions: `ForEachMemberPair` visits the members of this name in any two records. A list that misses a member
/// does not compile.
#define TOLVARIS_WIRE_RECORD(Record, ...)                                                                              \
    BOOST_DESCRIBE_STRUCT(Record, (), (__VA_ARGS__))                                                                   \
    inline void CheckMemberCount(const Record& record) {                                                               \
        [[maybe_unused]] const auto& [__VA_ARGS__] = record;                                                           \
    }                                                                                                                  \
    template <class From, class To, class Visit>                                                                       \
    void ForEachMemberPair(std::type_identity<Record>, From& from, To& to, Visit visit) {                              \
        BOOST_DESCRIBE_PP_FOR_EACH(TOLVARIS_VISIT_MEMBER, Record, __VA_ARGS__)                                         \
    }
