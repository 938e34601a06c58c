#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// What the game tells the debug-menu service about its channels. Maps keep their order, and absent members are not
/// published.
namespace tolvaris::DebugMenuSchema {

template <class T>
using Map = std::vector<std::pair<std::string, T>>;

/// One member of a message.
struct Property {
    /// "number", "boolean", "string" or "unknown".
    std::string type;
    std::optional<std::string> format;
    std::optional<std::string> description;
    std::optional<int> maxLength;
};

/// The form of a message.
struct Payload {
    std::string type = "object";
    Map<Property> properties;
};

struct Channel {
    std::optional<std::string> name;
    std::optional<std::string> category;
    /// "button", "toggle" or "text-field".
    std::optional<std::string> type;
    /// What the game sends back.
    std::optional<Payload> subscribe;
    /// What the game takes.
    std::optional<Payload> publish;
};

struct Api {
    std::string debugMenuApi = "1.0.0";
    Map<Channel> channels;

    /// The published text. The service expects map keys in camel case too.
    std::string ToJson() const;
};

} // namespace tolvaris::DebugMenuSchema
