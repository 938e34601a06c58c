// Reads JSON where it lies. Parsing only checks the text; a view is an offset into it, and each value is found and
// converted when it is asked for. A large message then costs the records that it fills and little more, where a tree
// of the whole text would cost several times the text. The members of JsonView live here too.
#include "json/JsonDocument.h"

#include "json/JsonDialect.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tolvaris {
namespace {

/// Stands for the end of an array's elements or an object's members.
constexpr std::size_t pastLast = std::numeric_limits<std::size_t>::max();

/// A large container near the top, as the check found it: skipping or counting it later costs no second scan.
/// Smaller or deeper ones are scanned again when asked, which costs little as their contents are small.
struct Span {
    std::size_t start;
    std::size_t end;
    std::size_t count;
};

constexpr std::size_t spannedBytes = 2048;
constexpr int spannedDepth = 8;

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

/// The bytes that may stand in a string as they are, but for those above ASCII, which must form UTF-8.
constexpr auto plainStringBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c)
        table[c] = c != '"' && c != '\\';
    return table;
}();

const ParsedText& TextOf(JsonPosition position) {
    return *static_cast<const ParsedText*>(position.document);
}

char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The four hex digits at `at`, or -1.
int HexUnit(std::string_view text, std::size_t at) {
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Everything below reads text that `Checker` has accepted, and so looks no further than it must.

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

bool IsInteger(std::string_view number) {
    return number.find_first_of(".eE") == std::string_view::npos;
}

std::optional<std::int64_t> Int64Of(std::string_view number) {
    // Most numbers are short integers, and this loop is quicker than the general parse for them.
    constexpr std::size_t alwaysFits = 18;
    const bool negative = !number.empty() && number.front() == '-';
    if (number.size() - (negative ? 1 : 0) <= alwaysFits && number.size() > (negative ? 1 : 0)) {
        std::int64_t value = 0;
        for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
            if (!IsDigit(number[i]))
                return std::nullopt;
            value = value * 10 + (number[i] - '0');
        }
        return negative ? -value : value;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

/// Whether a number is an integer that fits a signed 64-bit one.
bool IsInt64(std::string_view number) {
    constexpr std::size_t alwaysFits = 18;
    if (!IsInteger(number))
        return false;
    return number.size() - (number.front() == '-' ? 1 : 0) <= alwaysFits || Int64Of(number).has_value();
}

/// The value that a number in the JSON grammar stands for; empty when no double holds it. A number too small for
/// a double is zero.
std::optional<double> RealOf(std::string_view number) {
    if (IsInteger(number)) {
        if (const auto integer = Int64Of(number))
            return static_cast<double>(*integer);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size())
            return std::nullopt;
        return static_cast<double>(value);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc())
        return value;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;

    // Out of range either way: the place of the first significant digit tells which.
    const bool negative = number.front() == '-';
    const std::size_t mantissaEnd = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(negative ? 1 : 0, mantissaEnd - (negative ? 1 : 0));
    long long exponent = 0;
    if (mantissaEnd != std::string_view::npos) {
        std::string_view digits = number.substr(mantissaEnd + 1);
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
            digits.remove_prefix(1);
        for (const char c : digits)
            exponent = std::min(exponent * 10 + (c - '0'), 1LL << 40);
        if (number[mantissaEnd + 1] == '-')
            exponent = -exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    const auto place = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                : -static_cast<long long>(firstSignificant - point - 1);
    if (place + exponent > 0)
        return std::nullopt;
    return negative ? -0.0 : 0.0;
}

/// Whether an integer fits 64 bits, signed or not.
bool IntegerFits(std::string_view number) {
    std::uint64_t unsignedValue = 0;
    return IsInt64(number) ||
           (std::from_chars(number.data(), number.data() + number.size(), unsignedValue).ec == std::errc() &&
            number.front() != '-');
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

/// Accepts strict JSON only: valid UTF-8, no comments or trailing commas, numbers that fit 64 bits, and containers
/// at most `maxJsonDepth` deep. Its errors give the byte where the text went wrong, never the text.
class Checker {
public:
    Checker(std::string_view text, std::vector<Span>& spans) : text(text), spans(spans) {}

    void Document() {
        at = SkipSpace(text, 0);
        if (at == text.size())
            Fail("the text is empty");
        Value(1);
        at = SkipSpace(text, at);
        if (at != text.size())
            Fail("more follows the value");
        std::ranges::sort(spans, {}, &Span::start);
    }

private:
    [[noreturn]] void Fail(const char* problem) const {
        throw JsonError(std::string(problem) + " at byte " + std::to_string(at));
    }

    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    void Space() { at = SkipSpace(text, at); }

    void Value(int depth) {
        switch (Peek()) {
        case '{': Object(depth); return;
        case '[': Array(depth); return;
        case '"': String(); return;
        case 't': Word("true"); return;
        case 'f': Word("false"); return;
        case 'n': Word("null"); return;
        default: Number(); return;
        }
    }

    void Object(int depth) {
        if (depth > maxJsonDepth)
            Fail("nested too deep");
        const std::size_t start = at++;
        std::size_t count = 0;
        Space();
        if (Peek() == '}')
            ++at;
        else
            do {
                if (Peek() != '"')
                    Fail("expected a member's name");
                String();
                Space();
                if (Peek() != ':')
                    Fail("expected a colon");
                ++at;
                Space();
                Value(depth + 1);
                ++count;
            } while (Continues('}'));
        Spanned(start, count, depth);
    }

    void Array(int depth) {
        if (depth > maxJsonDepth)
            Fail("nested too deep");
        const std::size_t start = at++;
        std::size_t count = 0;
        Space();
        if (Peek() == ']')
            ++at;
        else
            do {
                Value(depth + 1);
                ++count;
            } while (Continues(']'));
        Spanned(start, count, depth);
    }

    void Spanned(std::size_t start, std::size_t count, int depth) {
        if (at - start >= spannedBytes && depth <= spannedDepth)
            spans.push_back({start, at, count});
    }

    /// After a value in a container: true when another follows, false past the container's end.
    bool Continues(char close) {
        Space();
        if (Peek() == ',') {
            ++at;
            Space();
            return true;
        }
        if (Peek() != close)
            Fail("expected a comma or the container's end");
        ++at;
        return false;
    }

    void Word(std::string_view word) {
        if (text.substr(at, word.size()) != word)
            Fail("unexpected character");
        at += word.size();
    }

    void Digits() {
        if (!IsDigit(Peek()))
            Fail("expected a digit");
        while (IsDigit(Peek()))
            ++at;
    }

    void Number() {
        const std::size_t start = at;
        if (Peek() == '-')
            ++at;
        if (Peek() == '0')
            ++at;
        else if (IsDigit(Peek()))
            Digits();
        else
            Fail("unexpected character");
        bool isInteger = true;
        if (Peek() == '.') {
            ++at;
            Digits();
            isInteger = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            if (Peek() == '+' || Peek() == '-')
                ++at;
            Digits();
            isInteger = false;
        }
        const std::string_view number = text.substr(start, at - start);
        if (isInteger ? !IntegerFits(number) : !RealOf(number))
            Fail("number out of range");
    }

    void String() {
        ++at;
        for (;;) {
            while (at < text.size() && plainStringBytes[static_cast<unsigned char>(text[at])])
                ++at;
            if (at >= text.size())
                Fail("a string is not closed");
            const auto c = static_cast<unsigned char>(text[at]);
            if (c == '"') {
                ++at;
                return;
            }
            if (c == '\\')
                Escape();
            else if (c < 0x20)
                Fail("a control character in a string");
            else
                Utf8();
        }
    }

    void Escape() {
        ++at;
        switch (Peek()) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': ++at; return;
        case 'u': break;
        default: Fail("an unknown escape");
        }
        const int unit = HexUnit(text, at + 1);
        if (unit < 0)
            Fail("a broken escape");
        at += 5;
        if (IsLowSurrogate(unit))
            Fail("half a surrogate pair");
        if (IsHighSurrogate(unit)) {
            if (text.substr(at, 2) != "\\u" || !IsLowSurrogate(HexUnit(text, at + 2)))
                Fail("half a surrogate pair");
            at += 6;
        }
    }

    void Utf8() {
        const auto byte = [this](std::size_t i) {
            return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
        };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            Fail("invalid UTF-8");
        }
        if (byte(1) < low || byte(1) > high)
            Fail("invalid UTF-8");
        for (std::size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                Fail("invalid UTF-8");
        at += length;
    }

    std::string_view text;
    std::vector<Span>& spans;
    std::size_t at = 0;
};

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
    Checker(text, parser->spans).Document();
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
