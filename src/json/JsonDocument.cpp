// The only file that sees simdjson, so it also holds the members of JsonView.
#include "json/JsonDocument.h"

#include "json/JsonDialect.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <string>

namespace tolvaris {
namespace {

namespace dom = simdjson::dom;

template <class Handle>
JsonPosition PositionOf(Handle handle) {
    return std::bit_cast<JsonPosition>(handle);
}

template <class Handle = dom::element>
Handle HandleAt(JsonPosition position) {
    return std::bit_cast<Handle>(position);
}

template <class T>
T Expect(JsonPosition position, const char* problem) {
    T value{};
    if (position.document == nullptr || HandleAt(position).get(value) != simdjson::SUCCESS)
        throw JsonError(problem);
    return value;
}

char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

struct JsonDocument::Parser {
    dom::parser dom;
    /// simdjson reads a little past the end of its input, so it gets a padded copy.
    std::string padded;
};

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::Parse(std::string_view text) {
    if (!parser) {
        parser = std::make_unique<Parser>();
        // simdjson counts the document itself as a level.
        if (const auto error = parser->dom.allocate(text.size(), maxJsonDepth + 1))
            throw JsonError(simdjson::error_message(error));
    }

    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string& padded = parser->padded;
    padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    padded.assign(text).append(simdjson::SIMDJSON_PADDING, ' ');

    dom::element root;
    if (const auto error = parser->dom.parse(padded.data(), text.size(), false).get(root))
        throw JsonError(simdjson::error_message(error));
    return JsonView(PositionOf(root));
}

JsonKind JsonView::Kind() const {
    if (!Exists())
        return JsonKind::Null;
    switch (HandleAt(position).type()) {
    case dom::element_type::BOOL: return JsonKind::Bool;
    case dom::element_type::INT64: return JsonKind::Integer;
    case dom::element_type::UINT64:
    case dom::element_type::DOUBLE: return JsonKind::Real;
    case dom::element_type::STRING: return JsonKind::String;
    case dom::element_type::ARRAY: return JsonKind::Array;
    case dom::element_type::OBJECT: return JsonKind::Object;
    default: return JsonKind::Null;
    }
}

bool JsonView::AsBool() const {
    return Expect<bool>(position, "expected true or false");
}

std::int64_t JsonView::AsInt64() const {
    return Expect<std::int64_t>(position, "expected an integer");
}

double JsonView::AsDouble() const {
    return Expect<double>(position, "expected a number");
}

std::string_view JsonView::AsString() const {
    return IsNull() ? std::string_view() : Expect<std::string_view>(position, "expected a string");
}

JsonView JsonView::operator[](std::string_view name) const {
    if (!IsObject())
        return {};
    JsonView found;
    for (const JsonMemberView member : Members()) {
        if (member.name == name)
            return member.value;
        if (!found.Exists() && JsonNamesMatch(member.name, name))
            found = member.value;
    }
    return found;
}

JsonView JsonView::operator[](std::size_t index) const {
    dom::element element;
    if (!IsArray() || HandleAt(position).at(index).get(element) != simdjson::SUCCESS)
        return {};
    return JsonView(PositionOf(element));
}

std::size_t JsonView::Size() const {
    switch (Kind()) {
    case JsonKind::Array: return HandleAt<dom::array>(position).size();
    case JsonKind::Object: return HandleAt<dom::object>(position).size();
    default: return 0;
    }
}

JsonRange<JsonElementIterator> JsonView::Elements() const {
    const auto array = Expect<dom::array>(position, "expected an array");
    return {JsonElementIterator(PositionOf(array.begin())), JsonElementIterator(PositionOf(array.end()))};
}

JsonRange<JsonMemberIterator> JsonView::Members() const {
    const auto object = Expect<dom::object>(position, "expected an object");
    return {JsonMemberIterator(PositionOf(object.begin())), JsonMemberIterator(PositionOf(object.end()))};
}

JsonElementIterator& JsonElementIterator::operator++() {
    position = PositionOf(++HandleAt<dom::array::iterator>(position));
    return *this;
}

JsonMemberView JsonMemberIterator::operator*() const {
    const auto member = HandleAt<dom::object::iterator>(position);
    return {member.key(), JsonView(PositionOf(member.value()))};
}

JsonMemberIterator& JsonMemberIterator::operator++() {
    position = PositionOf(++HandleAt<dom::object::iterator>(position));
    return *this;
}

bool JsonNamesMatch(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, ToLowerAscii, ToLowerAscii);
}

} // namespace tolvaris
