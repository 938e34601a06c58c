#include "json/Json.h"

#include "core/DateTime.h"
#include "core/Guid.h"
#include "json/JsonValue.h"

#include <cmath>

namespace tolvaris {
namespace {

template <class T>
T ParseText(JsonView json, const char* problem) {
    std::string scratch;
    const std::optional<T> value = json.IsString() ? T::Parse(json.AsString(scratch)) : std::nullopt;
    if (!value)
        throw JsonError(problem);
    return *value;
}

} // namespace

void JsonCodec<float>::Read(JsonView json, float& value) {
    // Halfway between the largest float and 2^128: anything below it rounds to a finite float.
    constexpr double overflow = 0x1.ffffffp127;
    const double number = json.AsDouble();
    if (std::abs(number) >= overflow)
        throw JsonError("number out of range");
    value = static_cast<float>(number);
}

void JsonCodec<DateTime>::Read(JsonView json, DateTime& value) {
    value = ParseText<DateTime>(json, "expected a timestamp");
}

void JsonCodec<DateTime>::Write(JsonWriter& writer, const DateTime& value) {
    writer.String(value.ToString());
}

void JsonCodec<Guid>::Read(JsonView json, Guid& value) {
    value = ParseText<Guid>(json, "expected a unique id");
}

void JsonCodec<Guid>::Write(JsonWriter& writer, const Guid& value) {
    writer.String(value.ToString());
}

void JsonCodec<JsonValue>::Read(JsonView json, JsonValue& value) {
    value = JsonValue(json);
}

void JsonCodec<JsonValue>::Write(JsonWriter& writer, const JsonValue& value) {
    value.Write(writer);
}

} // namespace tolvaris
