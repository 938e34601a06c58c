/*
 * Turns button and value declarations into handlers that pair a schema with a function to invoke.
 * A handler's key is the controller's path, a slash and the option's path, as in "Cheats/Fog".
 */
#include "debugmenu/DebugMenuController.h"

namespace tolvaris {

using DebugMenuSchema::Channel;
using DebugMenuSchema::Payload;
using DebugMenuSchema::Property;

std::optional<JsonValue> DebugMenuChannelHandler::HandleMessage(const JsonValue& payload) const {
    JsonValue result = invoke(payload);
    // Null stands for "no result", so a method that returns a null value sends no reply, just like
    // a void one.
    if (result.IsNull())
        return std::nullopt;
    return JsonValue::Object({{"value", std::move(result)}});
}

void DebugMenuController::AddButtonChannel(DebugMenuChannelOptions options, DebugMenuSchema::Map<Property> parameters,
                                           Invoker withPayload) {
    Channel schema{
        .name = std::move(options.name), .type = "button", .publish = Payload{.properties = std::move(parameters)}};
    handlers.push_back({path + "/" + options.path, std::move(schema), std::move(withPayload)});
}

void DebugMenuController::AddValueChannel(DebugMenuChannelOptions options, std::string type, Property value,
                                          Invoker withValue) {
    // `publish` keeps the full property, including a `maxLength`, while `subscribe` carries just
    // its type.
    Channel schema{
        .name = std::move(options.name),
        .type = std::move(type),
        .subscribe = Payload{.properties = {{"value", {value.type}}}},
        .publish = Payload{.properties = {{"value", value}}},
    };
    // Captures the function but not `this`, so copies of the handler work without the controller.
    // A missing "value" gives null and therefore no reply.
    const auto invoke = [withValue = std::move(withValue)](const JsonValue& payload) {
        const JsonValue* member = DebugMenuUtils::FindMember(payload, "value");
        return member ? withValue(*member) : JsonValue();
    };
    handlers.push_back({path + "/" + options.path, std::move(schema), invoke});
}

} // namespace tolvaris
