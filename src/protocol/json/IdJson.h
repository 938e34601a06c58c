#pragma once

#include "domain/Id.h"
#include "json/Json.h"

namespace tolvaris {

/// How every typed id travels.
struct WireId {
    std::int64_t value = 0;
};
BOOST_DESCRIBE_STRUCT(WireId, (), (value))

template <class T>
struct JsonCodec<Id<T>> {
    static void Read(JsonView json, Id<T>& id) { id.value = Json::Read<WireId>(json).value; }
    static void Write(JsonWriter& writer, Id<T> id) { Json::Write(writer, WireId{id.value}); }
};

/// The other form of a typed id, a bare number. No message of the game uses it.
template <class TypedId>
struct TypedIdJsonConverter {
    static void WriteJson(JsonWriter& writer, TypedId id) { writer.Integer(id.value); }

    /// Also takes the first member of an object, whatever its name. Anything else reads as 0.
    static TypedId ReadJson(JsonView json) {
        if (json.IsObject() && json.Size() > 0)
            return TypedId((*json.Members().begin()).value.AsInt64());
        return TypedId(json.Kind() == JsonKind::Integer ? json.AsInt64() : 0);
    }
};

} // namespace tolvaris
