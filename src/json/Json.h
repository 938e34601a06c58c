#pragma once

#include "json/JsonDocument.h"
#include "json/JsonRecord.h"
#include "json/JsonWriter.h"

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tolvaris {

struct DateTime;
struct Guid;
class JsonValue;

/// How a type is read and written. Covers booleans, numbers, enumerations (as numbers), strings, `DateTime`, `Guid`,
/// `JsonValue`, optionals, vectors and records listed with `BOOST_DESCRIBE_STRUCT`. Specialise it for anything else:
/// `static void Read(JsonView, T&)` and `static void Write(JsonWriter&, const T&)`.
template <class T>
struct JsonCodec;

/// Set this to true for a record whose declared names are camelCase, and so the same in both dialects.
template <class Record>
inline constexpr bool keepsJsonNames = false;

/// Reading and writing typed values. Include this header from source files only: it instantiates code per record.
namespace Json {

/// Throws `JsonError`, which names the path of the member that did not fit.
template <class T>
T Read(JsonView json) {
    T value{};
    JsonCodec<T>::Read(json, value);
    return value;
}

template <class T>
void Write(JsonWriter& writer, const T& value) {
    JsonCodec<T>::Write(writer, value);
}

template <class T>
T Deserialize(std::string_view text) {
    JsonDocument document;
    return Read<T>(document.ParseInPlace(text));
}

template <class T>
std::string Serialize(const T& value, JsonDialect dialect = JsonDialect::Declared) {
    JsonWriter writer(dialect);
    Write(writer, value);
    return writer.Take();
}

} // namespace Json

template <>
struct JsonCodec<bool> {
    static void Read(JsonView json, bool& value) { value = json.AsBool(); }
    static void Write(JsonWriter& writer, bool value) { writer.Bool(value); }
};

template <std::integral T>
struct JsonCodec<T> {
    static_assert(std::in_range<std::int64_t>(std::numeric_limits<T>::max()), "JSON integers are signed 64-bit");

    static void Read(JsonView json, T& value) {
        const std::int64_t number = json.AsInt64();
        if (!std::in_range<T>(number))
            throw JsonError("integer out of range");
        value = static_cast<T>(number);
    }

    static void Write(JsonWriter& writer, T value) { writer.Integer(value); }
};

/// Numbers that the enumeration does not name pass through.
template <class T>
    requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Number = std::underlying_type_t<T>;

    static void Read(JsonView json, T& value) { value = static_cast<T>(Json::Read<Number>(json)); }
    static void Write(JsonWriter& writer, T value) { writer.Integer(static_cast<Number>(value)); }
};

template <>
struct JsonCodec<double> {
    static void Read(JsonView json, double& value) { value = json.AsDouble(); }
    static void Write(JsonWriter& writer, double value) { writer.Real(value); }
};

template <>
struct JsonCodec<float> {
    static void Read(JsonView json, float& value);
    static void Write(JsonWriter& writer, float value) { writer.Real(value); }
};

/// Null reads as empty.
template <>
struct JsonCodec<std::string> {
    static void Read(JsonView json, std::string& value) { json.ReadString(value); }
    static void Write(JsonWriter& writer, std::string_view value) { writer.String(value); }
};

template <>
struct JsonCodec<DateTime> {
    static void Read(JsonView json, DateTime& value);
    static void Write(JsonWriter& writer, const DateTime& value);
};

template <>
struct JsonCodec<Guid> {
    static void Read(JsonView json, Guid& value);
    static void Write(JsonWriter& writer, const Guid& value);
};

template <>
struct JsonCodec<JsonValue> {
    static void Read(JsonView json, JsonValue& value);
    static void Write(JsonWriter& writer, const JsonValue& value);
};

/// The codec of any type shaped like `std::optional`.
template <class Optional>
struct OptionalJsonCodec {
    static void Read(JsonView json, Optional& value) {
        if (json.IsNull())
            value.reset();
        else
            JsonCodec<typename Optional::value_type>::Read(json, value.emplace());
    }

    static void Write(JsonWriter& writer, const Optional& value) {
        if (value.has_value())
            Json::Write(writer, *value);
        else
            writer.Null();
    }
};

template <class T>
struct JsonCodec<std::optional<T>> : OptionalJsonCodec<std::optional<T>> {};

/// Null reads as empty; wrap the vector in an optional to tell the two apart. Its elements are charged to the
/// document's budget before they are made, so that no list of empty records costs more than the budget.
template <class T>
struct JsonCodec<std::vector<T>> {
    static void Read(JsonView json, std::vector<T>& list) {
        list.clear();
        if (json.IsNull())
            return;
        const std::size_t size = json.Size();
        json.Charge(size * sizeof(T));
        list.reserve(size);
        for (const JsonView element : json.Elements()) {
            try {
                JsonCodec<T>::Read(element, list.emplace_back());
            } catch (JsonError& error) {
                error.PrependIndex(list.size() - 1);
                throw;
            }
        }
    }

    static void Write(JsonWriter& writer, const std::vector<T>& list) {
        writer.BeginArray();
        for (const T& element : list)
            Json::Write(writer, element);
        writer.EndArray();
    }
};

namespace detail {

template <class Record, auto Member>
void ReadMember(JsonView json, void* record) {
    auto& value = static_cast<Record*>(record)->*Member;
    JsonCodec<std::remove_reference_t<decltype(value)>>::Read(json, value);
}

template <class Record, auto Member>
void WriteMember(JsonWriter& writer, const void* record) {
    Json::Write(writer, static_cast<const Record*>(record)->*Member);
}

} // namespace detail

template <class Record, auto Member>
constexpr JsonField JsonFieldOf(std::string_view name) {
    return {name, &detail::ReadMember<Record, Member>, &detail::WriteMember<Record, Member>};
}

template <class Record>
    requires boost::describe::has_describe_members<Record>::value
struct JsonCodec<Record> {
    static void Read(JsonView json, Record& record) { ReadJsonRecord(json, Fields(), &record); }

    static void Write(JsonWriter& writer, const Record& record) {
        WriteJsonRecord(writer, Fields(), &record, keepsJsonNames<Record>);
    }

private:
    template <template <class...> class List, class... Members>
    static std::span<const JsonField> FieldsOf(List<Members...>) {
        static constexpr std::array<JsonField, sizeof...(Members)> fields{
            JsonFieldOf<Record, Members::pointer>(Members::name)...};
        return fields;
    }

    static std::span<const JsonField> Fields() {
        namespace describe = boost::describe;
        return FieldsOf(describe::describe_members<Record, describe::mod_public | describe::mod_inherited>());
    }
};

} // namespace tolvaris
