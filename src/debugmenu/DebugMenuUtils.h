#pragma once

#include "json/JsonError.h"
#include "json/JsonValue.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

/// How the parameter types of a channel's method appear in the schema and are read from a message.
namespace tolvaris::DebugMenuUtils {

template <class T>
inline constexpr bool isInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// The service knows no integer but the 32-bit one.
template <class T>
std::string GetPropertyType() {
    if (std::is_same_v<T, bool>)
        return "boolean";
    if (std::is_same_v<T, std::int32_t> || std::is_floating_point_v<T>)
        return "number";
    return std::is_same_v<T, std::string> ? "string" : "unknown";
}

template <class T>
std::optional<std::string> GetPropertyFormat() {
    return isInteger<T> ? std::optional<std::string>("integer") : std::nullopt;
}

/// The member of exactly this name, letter case included, or null.
inline const JsonValue* FindMember(const JsonValue& payload, std::string_view name) {
    for (const JsonMember& member : payload.Members())
        if (member.name == name)
            return &member.value;
    return nullptr;
}

/// A missing member gives the type's default, and one that does not fit is a JsonError.
/// A parameter that is no boolean, number or string is a JsonValue.
template <class T>
T ToValue(const JsonValue& payload, std::string_view parameter) {
    const JsonValue* member = FindMember(payload, parameter);
    if (!member)
        return T{};
    if constexpr (std::is_same_v<T, bool>) {
        return member->AsBool();
    } else if constexpr (isInteger<T>) {
        if (!std::in_range<T>(member->AsInt64()))
            throw JsonError("integer out of range");
        return static_cast<T>(member->AsInt64());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(member->AsDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return member->AsString();
    } else {
        return *member;
    }
}

} // namespace tolvaris::DebugMenuUtils
