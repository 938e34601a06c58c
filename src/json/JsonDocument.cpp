// Reads JSON where it lies. Parsing only checks the text; a view is an offset into it, and each value is found and
// converted when it is asked for. A large message then costs the records that it fills and little more, where a tree
// of the whole text would cost several times the text. The members of JsonView live here too.
#include "json/JsonDocument.h"

#include "json/JsonError.h"
#include "json/JsonGrammar.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tolvaris {
namespace {

using namespace jsontext;

/// Stands for the end of an array's elements or an object's members.
constexpr std::size_t pastLast = std::numeric_limits<std::size_t>::max();

struct ParsedText {
    std::string_view text;
    /// By start. At most `spannedDepth` times the text's size over `spannedBytes`.
    std::vector<Span> spans;
    /// Strings that hold escapes, decoded when asked for. Plain strings are views into the text.
    mutable std::deque<std::string> decoded;
    /// What the values read from the text may allocate, and what they have.
    std::size_t budget = 0;
    mutable std::size_t spent = 0;
    /// The ends of containers skipped lately, by start. A record's members are skipped before the record, so the
    /// record's own skip jumps over them.
    mutable std::array<std::pair<std::size_t, std::size_t>, 64> recentEnds;
    /// The value read last, and the member whose name was read last: each is passed over right after.
    mutable std::pair<std::size_t, std::size_t> lastValue{pastLast, 0};
    mutable std::pair<std::size_t, std::size_t> lastMember{pastLast, 0};
};

std::pair<std::size_t, std::size_t>& RecentEnd(const ParsedText& parsed, std::size_t start) {
    return parsed.recentEnds[(start * 0x9E3779B97F4A7C15) >> 58];
}

const Span* SpanAt(const ParsedText& parsed, std::size_t at) {
    const auto found = std::ranges::lower_bound(parsed.spans, at, {}, &Span::start);
    return found != parsed.spans.end() && found->start == at ? &*found : nullptr;
}

/// The bytes that a scan over a container must look at.
constexpr auto containerBytes = [] {
    std::array<bool, 256> table{};
    for (const char c : std::string_view("\"{}[]"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

const ParsedText& TextOf(JsonPosition position) {
    return *static_cast<const ParsedText*>(position.document);
}

char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Everything below reads text that `Check` has accepted, and so looks no further than it must.

/// From an opening quote to just past the closing one. `escape` is set to the first backslash, if any.
std::size_t StringEnd(std::string_view text, std::size_t at, std::size_t* escape = nullptr) {
    const char* data = text.data();
    std::size_t i = at + 1;
    for (; data[i] != '\\'; ++i)
        if (data[i] == '"')
            return i + 1;
    if (escape != nullptr)
        *escape = i;
    for (;; ++i) {
        if (data[i] == '"')
            return i + 1;
        if (data[i] == '\\')
            ++i;
    }
}

std::string_view NumberAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && (IsDigit(text[end]) || text[end] == '-' || text[end] == '+' || text[end] == '.' ||
                                 text[end] == 'e' || text[end] == 'E'))
        ++end;
    return text.substr(at, end - at);
}

/// Just past the value that starts at `at`.
std::size_t ValueEnd(const ParsedText& parsed, std::size_t at) {
    const std::string_view text = parsed.text;
    if (parsed.lastValue.first == at)
        return parsed.lastValue.second;
    switch (text[at]) {
    case '"': return StringEnd(text, at);
    case '{':
    case '[': {
        if (const Span* span = SpanAt(parsed, at))
            return span->end;
        if (const auto [start, end] = RecentEnd(parsed, at); start == at)
            return end;
        std::size_t depth = 1;
        for (std::size_t i = at + 1;; ++i) {
            const char c = text[i];
            if (!containerBytes[static_cast<unsigned char>(c)])
                continue;
            if (c == '"') {
                i = StringEnd(text, i) - 1;
            } else if (c == '{' || c == '[') {
                if (const auto [start, end] = RecentEnd(parsed, i); start == i)
                    i = end - 1;
                else
                    ++depth;
            } else if (--depth == 0) {
                RecentEnd(parsed, at) = {at, i + 1};
                return i + 1;
            }
        }
    }
    case 't':
    case 'n': return at + 4;
    case 'f': return at + 5;
    default: return at + NumberAt(text, at).size();
    }
}

/// After a value inside the container that starts at `container`: the start of the next one, or `pastLast`.
std::size_t NextInContainer(const ParsedText& parsed, std::size_t container, std::size_t valueEnd) {
    const std::size_t at = SkipSpace(parsed.text, valueEnd);
    if (parsed.text[at] == ',')
        return SkipSpace(parsed.text, at + 1);
    RecentEnd(parsed, container) = {container, at + 1};
    return pastLast;
}

/// The first element or member of the container at `at`, or `pastLast`.
std::size_t FirstInContainer(std::string_view text, std::size_t at) {
    const std::size_t first = SkipSpace(text, at + 1);
    return text[first] == ']' || text[first] == '}' ? pastLast : first;
}

/// The value of the member whose name starts at `at`.
std::size_t MemberValue(const ParsedText& parsed, std::size_t at) {
    if (parsed.lastMember.first == at)
        return parsed.lastMember.second;
    const std::string_view text = parsed.text;
    return SkipSpace(text, SkipSpace(text, StringEnd(text, at)) + 1);
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

/// Replaces `out` with `raw`, the text between a string's quotes, whose first escape is at `escape`.
void Decode(std::string_view raw, std::size_t escape, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    out.append(raw.substr(0, escape));
    for (std::size_t i = escape; i < raw.size();) {
        if (raw[i] != '\\') {
            escape = std::min(raw.find('\\', i), raw.size());
            out.append(raw.substr(i, escape - i));
            i = escape;
            continue;
        }
        const char kind = raw[i + 1];
        i += 2;
        switch (kind) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            auto codePoint = static_cast<std::uint32_t>(HexUnit(raw, i));
            i += 4;
            if (IsHighSurrogate(static_cast<int>(codePoint))) {
                codePoint =
                    0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<std::uint32_t>(HexUnit(raw, i + 2)) - 0xDC00);
                i += 6;
            }
            AppendUtf8(out, codePoint);
            break;
        }
        default: out += kind; break;
        }
    }
}

/// The text of the string whose opening quote is at `at`; `end` is set just past its closing quote. A string that
/// holds escapes is decoded into `scratch`.
std::string_view StringAt(const ParsedText& parsed, std::size_t at, std::size_t& stringEnd, std::string& scratch) {
    const std::string_view text = parsed.text;
    std::size_t escape = pastLast;
    stringEnd = StringEnd(text, at, &escape);
    const std::string_view raw = text.substr(at + 1, stringEnd - at - 2);
    if (escape == pastLast)
        return raw;
    Decode(raw, escape - (at + 1), scratch);
    return scratch;
}

/// What a string holds on the heap, beyond its own size.
std::size_t HeapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}
/// The position of a value, which must be of this kind.
std::size_t Require(JsonPosition position, JsonKind kind, const char* problem) {
    if (JsonView(position).Kind() != kind)
        throw JsonError(problem);
    return position.index;
}

template <class Range>
std::size_t CountOf(const Range& range) {
    std::size_t count = 0;
    for (auto it = range.begin(); it != range.end(); ++it)
        ++count;
    return count;
}

std::string_view NumberOf(JsonPosition position) {
    const ParsedText& parsed = TextOf(position);
    const std::string_view number = NumberAt(parsed.text, position.index);
    parsed.lastValue = {position.index, position.index + number.size()};
    return number;
}

} // namespace

struct JsonDocument::Parser : ParsedText {
    /// What `Parse` copied.
    std::string copy;
};

JsonDocument::JsonDocument(double bytesPerTextByte) : bytesPerTextByte(bytesPerTextByte) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonView JsonDocument::Parse(std::string_view text) {
    if (!parser)
        parser = std::make_unique<Parser>();
    parser->copy.assign(text);
    return ParseInPlace(parser->copy);
}

JsonView JsonDocument::ParseInPlace(std::string_view text) {
    if (!parser)
        parser = std::make_unique<Parser>();
    if (text.data() != parser->copy.data())
        parser->copy = {};
    parser->decoded.clear();
    parser->spans.clear();
    parser->recentEnds.fill({pastLast, 0});
    parser->lastValue = parser->lastMember = {pastLast, 0};
    parser->text = {};
    parser->spent = 0;
    parser->budget = budgetFloor + static_cast<std::size_t>(bytesPerTextByte * static_cast<double>(text.size()));

    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Check(text, parser->spans);
    parser->text = text;
    const ParsedText& parsed = *parser;
    return JsonView(JsonPosition{&parsed, SkipSpace(text, 0)});
}

JsonKind JsonView::Kind() const {
    if (!Exists())
        return JsonKind::Null;
    switch (TextOf(position).text[position.index]) {
    case 'n': return JsonKind::Null;
    case 't':
    case 'f': return JsonKind::Bool;
    case '"': return JsonKind::String;
    case '[': return JsonKind::Array;
    case '{': return JsonKind::Object;
    default: {
        return IsInt64(NumberOf(position)) ? JsonKind::Integer : JsonKind::Real;
    }
    }
}

bool JsonView::AsBool() const {
    return TextOf(position).text[Require(position, JsonKind::Bool, "expected true or false")] == 't';
}

std::int64_t JsonView::AsInt64() const {
    const char first = Exists() ? TextOf(position).text[position.index] : '\0';
    if (first == '-' || IsDigit(first))
        if (const std::string_view number = NumberOf(position); IsInteger(number))
            if (const auto value = Int64Of(number))
                return *value;
    throw JsonError("expected an integer");
}

double JsonView::AsDouble() const {
    const JsonKind kind = Kind();
    if (kind != JsonKind::Integer && kind != JsonKind::Real)
        throw JsonError("expected a number");
    return *RealOf(NumberOf(position));
}

std::string_view JsonView::AsString(std::string& scratch) const {
    if (IsNull())
        return {};
    const ParsedText& parsed = TextOf(position);
    std::size_t end = 0;
    const std::string_view text =
        StringAt(parsed, Require(position, JsonKind::String, "expected a string"), end, scratch);
    parsed.lastValue = {position.index, end};
    return text;
}

std::string_view JsonView::AsString() const {
    std::string scratch;
    const std::string_view text = AsString(scratch);
    if (text.data() != scratch.data())
        return text;
    Charge(sizeof(std::string) + HeapBytes(scratch));
    return TextOf(position).decoded.emplace_back(std::move(scratch));
}

void JsonView::ReadString(std::string& out) const {
    const std::string_view text = AsString(out);
    if (text.data() != out.data())
        out.assign(text);
    Charge(HeapBytes(out));
}

void JsonView::Charge(std::size_t bytes) const {
    if (!Exists())
        return;
    const ParsedText& parsed = TextOf(position);
    if (bytes > parsed.budget - parsed.spent)
        throw JsonError("reading the values would take more than their budget of " + std::to_string(parsed.budget) +
                        " bytes, for " + std::to_string(parsed.text.size()) + " bytes of text");
    parsed.spent += bytes;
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
    if (!IsArray())
        return {};
    std::size_t step = 0;
    for (const JsonView element : Elements())
        if (step++ == index)
            return element;
    return {};
}

std::size_t JsonView::Size() const {
    if (const Span* span = Exists() ? SpanAt(TextOf(position), position.index) : nullptr)
        return span->count;
    switch (Kind()) {
    case JsonKind::Array: return CountOf(Elements());
    case JsonKind::Object: return CountOf(Members());
    default: return 0;
    }
}

JsonRange<JsonElementIterator> JsonView::Elements() const {
    const std::size_t at = Require(position, JsonKind::Array, "expected an array");
    const JsonPosition first{position.document, FirstInContainer(TextOf(position).text, at), at};
    return {JsonElementIterator(first), JsonElementIterator({position.document, pastLast, at})};
}

JsonRange<JsonMemberIterator> JsonView::Members() const {
    const std::size_t at = Require(position, JsonKind::Object, "expected an object");
    const JsonPosition first{position.document, FirstInContainer(TextOf(position).text, at), at};
    return {JsonMemberIterator(first), JsonMemberIterator({position.document, pastLast, at})};
}

JsonElementIterator& JsonElementIterator::operator++() {
    const ParsedText& parsed = TextOf(position);
    position.index = NextInContainer(parsed, position.container, ValueEnd(parsed, position.index));
    return *this;
}

JsonMemberView JsonMemberIterator::operator*() const {
    const ParsedText& parsed = TextOf(position);
    std::size_t nameEnd = 0;
    const std::string_view name = StringAt(parsed, position.index, nameEnd, decodedName);
    const std::size_t value = SkipSpace(parsed.text, SkipSpace(parsed.text, nameEnd) + 1);
    parsed.lastMember = {position.index, value};
    return {name, JsonView(JsonPosition{position.document, value})};
}

JsonMemberIterator& JsonMemberIterator::operator++() {
    const ParsedText& parsed = TextOf(position);
    position.index = NextInContainer(parsed, position.container, ValueEnd(parsed, MemberValue(parsed, position.index)));
    return *this;
}

bool JsonNamesMatch(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, ToLowerAscii, ToLowerAscii);
}

} // namespace tolvaris
