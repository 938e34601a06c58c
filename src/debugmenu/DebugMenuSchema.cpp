/*
 * Turns the description of an Api into the JSON text that is published. `Api::ToJson` hands the
 * channel map to `MapJson` with `ChannelJson` as converter, and the properties of a payload go
 * through `MapJson` again with `PropertyJson`. Map keys are put in camel case on the way. Optional
 * members of channels and properties that are not set are left out.
 */
#include "debugmenu/DebugMenuSchema.h"

#include "json/JsonValue.h"

namespace tolvaris::DebugMenuSchema {
namespace {

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

/// Lowers the leading capitals but one that starts a word: "URLPath" becomes "urlPath".
std::string ToCamelCase(std::string name) {
    // Works on ASCII capitals from the front and stops at the first other character, so a name
    // that starts in lower case comes back unchanged.
    for (std::size_t i = 0; i < name.size() && IsCapital(name[i]); ++i) {
        // A capital before a non-capital starts the next word and stays. In "URLPath", U, R and L
        // are lowered, then P is followed by "a" and ends the loop. The first letter is exempt, so
        // "Path" becomes "path", and the size check lets the last letter of "ID" be lowered too. A
        // digit counts as a non-capital: "AB1" gives "aB1".
        if (i > 0 && i + 1 < name.size() && !IsCapital(name[i + 1]))
            break;
        name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
    return name;
}

// Lets callers list optional members unconditionally: one without a value arrives as null and is
// skipped here, so the text never holds `"format": null`.
JsonValue ObjectWithoutNulls(std::initializer_list<JsonMember> members) {
    JsonValue object = JsonValue::Object();
    for (const auto& [name, value] : members)
        if (!value.IsNull())
            object.Set(name, value);
    return object;
}

template <class T>
JsonValue MapJson(const Map<T>& map, JsonValue (*toJson)(const T&)) {
    JsonValue object = JsonValue::Object();
    // Keys that differ only in leading capitals, such as "Path" and "path", end up as the same
    // name, so they must stay distinct after lowering.
    for (const auto& [key, value] : map)
        object.Set(ToCamelCase(key), toJson(value));
    return object;
}

JsonValue PropertyJson(const Property& property) {
    return ObjectWithoutNulls({{"type", property.type},
                               {"format", property.format},
                               {"description", property.description},
                               {"maxLength", property.maxLength}});
}

// Null stands for an absent payload, which `ObjectWithoutNulls` then drops from the channel. A
// payload without properties is still written, with an empty "properties" object.
JsonValue PayloadJson(const std::optional<Payload>& payload) {
    if (!payload)
        return nullptr;
    return JsonValue::Object({{"type", payload->type}, {"properties", MapJson(payload->properties, PropertyJson)}});
}

JsonValue ChannelJson(const Channel& channel) {
    return ObjectWithoutNulls({{"name", channel.name},
                               {"category", channel.category},
                               {"type", channel.type},
                               {"subscribe", PayloadJson(channel.subscribe)},
                               {"publish", PayloadJson(channel.publish)}});
}

} // namespace

std::string Api::ToJson() const {
    // Built without the null filter, so both members are written even when there are no channels.
    return JsonValue::Object({{"debugMenuApi", debugMenuApi}, {"channels", MapJson(channels, ChannelJson)}}).ToString();
}

} // namespace tolvaris::DebugMenuSchema
