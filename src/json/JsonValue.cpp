/*
 * Keeps a JSON tree in which the kind of a node tells which of its fields holds the value; Bool
 * shares the integer field with Integer. Parsing walks views over the text and copies them into
 * nodes, charging the document's budget on the way. Reads check the kind before they hand out a
 * scalar, Set and Append turn a null into the container they need, and writing recurses through
 * one JsonWriter.
 */
#include "json/JsonValue.h"

#include "json/JsonDocument.h"
#include "json/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {

JsonValue::JsonValue(JsonKind kind) : kind(kind) {}

JsonValue::JsonValue() : kind(JsonKind::Null) {}

JsonValue::JsonValue(std::nullptr_t) : JsonValue() {}

JsonValue::JsonValue(bool value) : kind(JsonKind::Bool), integer(value ? 1 : 0) {}

JsonValue::JsonValue(double value) : kind(JsonKind::Real), real(value) {}

// Without this overload a string literal would convert to bool, since a pointer's built-in
// conversion wins over one through a string class. The pointer must not be null.
JsonValue::JsonValue(const char* value) : JsonValue(std::string(value)) {}

JsonValue::JsonValue(std::string_view value) : JsonValue(std::string(value)) {}

JsonValue::JsonValue(std::string value) : kind(JsonKind::String), text(std::move(value)) {}

// Copies one node and recurses for its children; the document's limit on nesting bounds the
// recursion.
JsonValue::JsonValue(JsonView view) : kind(view.Kind()) {
    switch (kind) {
    case JsonKind::Null: break;
    case JsonKind::Bool: integer = view.AsBool() ? 1 : 0; break;
    case JsonKind::Integer: integer = view.AsInt64(); break;
    case JsonKind::Real: real = view.AsDouble(); break;
    case JsonKind::String: view.ReadString(text); break;
    case JsonKind::Array: {
        const std::size_t size = view.Size();
        // Charged before the memory is reserved, so a text of many tiny values fails early:
        // [{},{},{}] asks for three whole nodes from ten bytes. Each child then charges for what
        // it holds itself.
        view.Charge(size * sizeof(JsonValue));
        elements.reserve(size);
        for (const JsonView element : view.Elements())
            elements.emplace_back(element);
        break;
    }
    case JsonKind::Object: {
        const std::size_t size = view.Size();
        view.Charge(size * sizeof(JsonMember));
        members.reserve(size);
        for (const JsonMemberView member : view.Members()) {
            std::string name(member.name);
            // A short name sits inside the string object, which the charge for the members already
            // covers. Only a longer one has a heap block, with one byte more for its terminator.
            view.Charge(name.capacity() > std::string().capacity() ? name.capacity() + 1 : 0);
            members.push_back({std::move(name), JsonValue(member.value)});
        }
        break;
    }
    }
}

// These are defaulted outside the class because JsonMember is still incomplete inside it, and
// copying, comparing or destroying the vector of members needs the full type.
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;
// Compares the fields one by one, so a tree that holds NaN is not equal even to itself.
bool JsonValue::operator==(const JsonValue&) const = default;

JsonValue JsonValue::Array(std::vector<JsonValue> elements) {
    JsonValue array(JsonKind::Array);
    array.elements = std::move(elements);
    return array;
}

JsonValue JsonValue::Object() {
    return JsonValue(JsonKind::Object);
}

JsonValue JsonValue::Object(std::initializer_list<JsonMember> members) {
    JsonValue object = Object();
    // An initializer list gives only const access, so the members are copied with their subtrees.
    // Repeated names are kept, and Find then gives the first.
    object.members = members;
    return object;
}

JsonValue JsonValue::Parse(std::string_view text) {
    JsonDocument document(treeBytesPerTextByte);
    // Reading in place is enough, as the tree has copied what it needs before the document goes.
    return JsonValue(document.ParseInPlace(text));
}

bool JsonValue::AsBool() const {
    Expect(JsonKind::Bool, "expected true or false");
    return integer != 0;
}

std::int64_t JsonValue::AsInt64() const {
    Expect(JsonKind::Integer, "expected an integer");
    return integer;
}

double JsonValue::AsDouble() const {
    // Above 2 to the 53rd the conversion may round: 9007199254740993 becomes 9007199254740992.
    if (kind == JsonKind::Integer)
        return static_cast<double>(integer);
    Expect(JsonKind::Real, "expected a number");
    return real;
}

const std::string& JsonValue::AsString() const {
    if (!IsNull())
        Expect(JsonKind::String, "expected a string");
    return text;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    // The exact pass covers all members before letter case is ignored, so in {"Id":1,"id":2} the
    // name id finds 2. Other kinds have no members and give a null pointer.
    auto found = std::ranges::find(members, name, &JsonMember::name);
    if (found == members.end())
        found = std::ranges::find_if(members, [name](const JsonMember& m) { return JsonNamesMatch(m.name, name); });
    return found == members.end() ? nullptr : &found->value;
}

const JsonValue& JsonValue::operator[](std::string_view name) const {
    // One shared null outlives the call, so the reference stays valid and lookups can be chained
    // through a missing member.
    static const JsonValue missing;
    const JsonValue* found = Find(name);
    return found ? *found : missing;
}

JsonValue& JsonValue::Set(std::string_view name, JsonValue value) {
    if (IsNull())
        kind = JsonKind::Object;
    Expect(JsonKind::Object, "expected an object");

    // Matches exactly, unlike Find: setting id beside an existing Id adds a second member.
    const auto found = std::ranges::find(members, name, &JsonMember::name);
    if (found != members.end())
        found->value = std::move(value);
    else
        members.push_back({std::string(name), std::move(value)});
    return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
    if (IsNull())
        kind = JsonKind::Array;
    Expect(JsonKind::Array, "expected an array");
    elements.push_back(std::move(value));
    return *this;
}

void JsonValue::Write(JsonWriter& writer) const {
    switch (kind) {
    case JsonKind::Null: writer.Null(); break;
    case JsonKind::Bool: writer.Bool(integer != 0); break;
    case JsonKind::Integer: writer.Integer(integer); break;
    // Tested here because the writer's Real throws for infinity and NaN.
    case JsonKind::Real: std::isfinite(real) ? writer.Real(real) : writer.Null(); break;
    case JsonKind::String: writer.String(text); break;
    case JsonKind::Array:
        writer.BeginArray();
        for (const JsonValue& element : elements)
            element.Write(writer);
        writer.EndArray();
        break;
    case JsonKind::Object:
        writer.BeginObject();
        for (const JsonMember& member : members)
            member.value.Write(writer.Key(member.name));
        writer.EndObject();
        break;
    }
}

std::string JsonValue::ToString() const {
    // A tree built by hand may nest deeper than the writer allows, and then this throws JsonError.
    JsonWriter writer;
    Write(writer);
    return writer.Take();
}

void JsonValue::Expect(JsonKind expected, const char* problem) const {
    if (kind != expected)
        throw JsonError(problem);
}

} // namespace tolvaris
