#pragma once

#include "debugmenu/DebugMenuSchema.h"
#include "debugmenu/DebugMenuUtils.h"

#include <array>
#include <functional>

namespace tolvaris {

/// One channel: its schema, and what a message on it does.
struct DebugMenuChannelHandler {
    /// "Controller/Method", in the letter case it was given.
    std::string channel;
    DebugMenuSchema::Channel schema;
    /// Returns the method's result; null when it has none or was not called.
    std::function<JsonValue(const JsonValue& payload)> invoke;

    /// The reply `{"value": result}`, if there is a result.
    std::optional<JsonValue> HandleMessage(const JsonValue& payload) const;
};

/// Where a channel is found and how it is shown.
struct DebugMenuChannelOptions {
    /// The second part of the channel's key.
    std::string path;
    std::optional<std::string> name;
};

/// A group of game functions that the remote menu may call. A method's result, if any, goes back to the menu.
/// What a method captures must outlive the client that the controller is registered with.
///
///     DebugMenuController cheats("Cheats");
///     cheats.AddButton<int>({"GiveGold", "Give gold"}, {"amount"}, [&](int amount) { wallet.Add(amount); });
///     cheats.AddToggle({"Fog"}, [&](bool on) { return fog.enabled = on; });
class DebugMenuController {
public:
    /// `path` is the first part of the keys of its channels.
    explicit DebugMenuController(std::string path) : path(std::move(path)) {}

    /// The menu asks for a value for each of the named parameters.
    template <class... Args, class Method>
    void AddButton(DebugMenuChannelOptions options, std::array<std::string, sizeof...(Args)> parameters,
                   Method method) {
        using namespace DebugMenuUtils;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            AddButtonChannel(std::move(options),
                             {{parameters[I], {GetPropertyType<Args>(), GetPropertyFormat<Args>()}}...},
                             [=]([[maybe_unused]] const JsonValue& payload) mutable {
                                 return Call(method, ToValue<Args>(payload, parameters[I])...);
                             });
        }(std::index_sequence_for<Args...>{});
    }

    /// `method` takes a bool.
    template <class Method>
    void AddToggle(DebugMenuChannelOptions options, Method method) {
        AddValueChannel(std::move(options), "toggle", {"boolean"},
                        [=](const JsonValue& value) mutable { return Call(method, value.AsBool()); });
    }

    /// `method` takes a string. `maxLength` is for the menu to enforce.
    template <class Method>
    void AddTextField(DebugMenuChannelOptions options, int maxLength, Method method) {
        AddValueChannel(std::move(options), "text-field", {.type = "string", .maxLength = maxLength},
                        [=](const JsonValue& value) mutable { return Call(method, value.AsString()); });
    }

    const std::vector<DebugMenuChannelHandler>& Handlers() const { return handlers; }

private:
    using Invoker = std::function<JsonValue(const JsonValue&)>;

    template <class Method, class... Args>
    static JsonValue Call(Method& method, const Args&... args) {
        if constexpr (std::is_void_v<decltype(method(args...))>) {
            method(args...);
            return nullptr;
        } else {
            return method(args...);
        }
    }

    void AddButtonChannel(DebugMenuChannelOptions options, DebugMenuSchema::Map<DebugMenuSchema::Property> parameters,
                          Invoker withPayload);
    /// A channel whose messages carry one "value". Without it the method is not called.
    void AddValueChannel(DebugMenuChannelOptions options, std::string type, DebugMenuSchema::Property value,
                         Invoker withValue);

    std::string path;
    std::vector<DebugMenuChannelHandler> handlers;
};

} // namespace tolvaris
