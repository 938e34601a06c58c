#pragma once

#include "json/Json.h"
#include "json/JsonError.h"

namespace tolvaris {

/// Reads a value that the game stored on the device. An absent or damaged text gives the empty value.
template <class T>
T ReadStoredJson(std::string_view text) {
    try {
        return text.empty() ? T{} : Json::Deserialize<T>(text);
    } catch (const JsonError&) {
        return T{};
    }
}

} // namespace tolvaris
