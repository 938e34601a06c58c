#pragma once

#include "json/JsonView.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaris {

class JsonWriter;
struct JsonMember;

/// An owned, free-form JSON tree for data that has no record type. Objects keep the order of insertion.
/// `JsonValue::Object({{"name", name}, {"ids", JsonValue::Array({1, 2})}})`
class JsonValue {
public:
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    JsonValue(double value);
    JsonValue(const char* value);
    JsonValue(std::string_view value);
    JsonValue(std::string value);

    template <std::integral Integer>
    JsonValue(Integer value) : JsonValue(JsonKind::Integer) {
        integer = static_cast<std::int64_t>(value);
    }

    /// Null when empty.
    template <class T>
    JsonValue(const std::optional<T>& value) : JsonValue(value ? JsonValue(*value) : JsonValue()) {}

    /// A deep copy, which outlives the document.
    explicit JsonValue(JsonView view);

    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    static JsonValue Array(std::vector<JsonValue> elements = {});
    static JsonValue Object();
    static JsonValue Object(std::initializer_list<JsonMember> members);
    /// A tree costs several times its text, as each value is a node of its own. A tree that would cost more than
    /// this many times its text, past a floor for short texts, is refused with a `JsonError`.
    static constexpr double treeBytesPerTextByte = 4;

    /// Throws `JsonError`.
    static JsonValue Parse(std::string_view text);

    JsonKind Kind() const { return kind; }
    bool IsNull() const { return kind == JsonKind::Null; }

    /// These follow `JsonView`: the wrong kind throws `JsonError`, an integer is a number, null is an empty string.
    bool AsBool() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;

    /// Empty for any other kind.
    const std::vector<JsonValue>& Elements() const { return elements; }
    const std::vector<JsonMember>& Members() const { return members; }

    /// The member of exactly this name, else one that differs in letter case, else a null pointer.
    const JsonValue* Find(std::string_view name) const;
    /// Like `Find`, but a missing member reads as null.
    const JsonValue& operator[](std::string_view name) const;

    /// Adds a member, or replaces the one of exactly this name in its place. Null turns into an object first.
    JsonValue& Set(std::string_view name, JsonValue value);
    /// Null turns into an array first.
    JsonValue& Append(JsonValue value);

    /// Infinity and NaN are written as null.
    void Write(JsonWriter& writer) const;
    std::string ToString() const;

    /// Member order counts, and 1 differs from 1.0.
    bool operator==(const JsonValue& other) const;

private:
    explicit JsonValue(JsonKind kind);
    void Expect(JsonKind expected, const char* problem) const;

    JsonKind kind;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<JsonValue> elements;
    std::vector<JsonMember> members;
};

struct JsonMember {
    std::string name;
    JsonValue value;

    bool operator==(const JsonMember&) const = default;
};

} // namespace tolvaris
