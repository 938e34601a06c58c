#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolvaris {

/// An enumeration whose names are listed with BOOST_DESCRIBE_ENUM.
template <class E>
concept DescribedEnum = boost::describe::has_describe_enumerators<E>::value;

template <class E>
struct Enumerator {
    E value;
    std::string_view name;
};

/// Every value with its name, in declaration order.
template <DescribedEnum E>
inline constexpr auto enumerators = []<template <class...> class List, class... D>(List<D...>) {
    return std::array<Enumerator<E>, sizeof...(D)>{{{D::value, D::name}...}};
}(boost::describe::describe_enumerators<E>{});

/// The declared name, or the number for a value that has none.
template <DescribedEnum E>
std::string EnumName(E value) {
    for (const auto& enumerator : enumerators<E>)
        if (enumerator.value == value)
            return std::string(enumerator.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

/// The value with exactly this name.
template <DescribedEnum E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& enumerator : enumerators<E>)
        if (enumerator.name == name)
            return enumerator.value;
    return std::nullopt;
}

/// Whether the value has a name; a number from outside need not.
template <DescribedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& enumerator : enumerators<E>)
        if (enumerator.value == value)
            return true;
    return false;
}

} // namespace tolvaris
