/*
 * Appends JSON to a single string as the calls come in. The needsComma flag carries the
 * punctuation: a finished value sets it, an opening bracket or a key clears it, and Separate
 * consults it before the next name or value. A depth counter limits nesting, and Take resets all
 * of this state along with the text.
 */
#include "json/JsonWriter.h"

#include "json/JsonError.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace tolvaris {
namespace {

/// The length of the well-formed multi-byte UTF-8 sequence that `text` starts with, or 0.
std::size_t SequenceLength(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // fail the range tests. The text must not be empty, as its first byte is read at once.
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return 0;

    // The second byte's range is what rules out overlong forms, surrogates and values past U+10FFFF.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // After 0xED a second byte of 0xA0 would begin the surrogate U+D800, so the range ends at 0x9F
    // there.
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

void AppendAscii(std::string& text, char c) {
    switch (c) {
    case '"': text += "\\\""; break;
    case '\\': text += "\\\\"; break;
    case '\b': text += "\\b"; break;
    case '\f': text += "\\f"; break;
    case '\n': text += "\\n"; break;
    case '\r': text += "\\r"; break;
    case '\t': text += "\\t"; break;
    default:
        if (c < ' ')
            text += fmt::format("\\u{:04X}", static_cast<int>(c));
        else
            text += c;
    }
}

// A template, so that a float is formatted as a float: 0.1f gives 0.1, where widening it first
// would give 0.10000000149011612.
template <class Number>
std::string FormatReal(Number value) {
    if (!std::isfinite(value))
        throw JsonError("infinity and NaN cannot be written");
    return fmt::to_string(value);
}

} // namespace

JsonWriter& JsonWriter::BeginObject() {
    return Open('{');
}

JsonWriter& JsonWriter::BeginArray() {
    return Open('[');
}

JsonWriter& JsonWriter::EndObject() {
    return Close('}');
}

JsonWriter& JsonWriter::EndArray() {
    return Close(']');
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    String(name);
    text += ':';
    // String has set the flag for the name; clearing it keeps a comma from landing between the
    // colon and the value.
    needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::DialectKey(std::string_view name) {
    // Worked out before Key appends, as the flag changes there. After the six characters {"a":1
    // the comma takes index 6, the quote 7 and the first letter 8.
    const std::size_t firstLetter = text.size() + (needsComma ? 2 : 1);
    Key(name);
    char& letter = text[firstLetter];
    // Turns userId into UserId. For an empty name the character here is the closing quote, which
    // the range test leaves alone.
    if (dialect == JsonDialect::Declared && letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return *this;
}

JsonWriter& JsonWriter::Null() {
    return Raw("null");
}

JsonWriter& JsonWriter::Bool(bool value) {
    return Raw(value ? "true" : "false");
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    const fmt::format_int digits(value);
    return Raw({digits.data(), digits.size()});
}

JsonWriter& JsonWriter::Real(double value) {
    return Raw(FormatReal(value));
}

JsonWriter& JsonWriter::Real(float value) {
    return Raw(FormatReal(value));
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    text += '"';
    while (!value.empty()) {
        std::size_t consumed = 1;
        if (static_cast<unsigned char>(value.front()) < 0x80) {
            AppendAscii(text, value.front());
        } else if (const std::size_t length = SequenceLength(value)) {
            text += value.substr(0, length);
            consumed = length;
        } else {
            // Only one byte is consumed, so reading resumes at the next: E2 82 followed by a
            // letter gives two replacements and then the letter.
            text += "\xEF\xBF\xBD";
        }
        value.remove_prefix(consumed);
    }
    text += '"';
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Separate();
    text += json;
    return *this;
}

std::string JsonWriter::Take() {
    // Containers left open by an abandoned write are forgotten too, so the writer can start
    // afresh.
    depth = 0;
    needsComma = false;
    return std::exchange(text, {});
}

void JsonWriter::Separate() {
    if (needsComma)
        text += ',';
    needsComma = true;
}

JsonWriter& JsonWriter::Open(char bracket) {
    // Tested before the text changes, so a refused bracket leaves no stray comma behind.
    if (++depth > maxJsonDepth)
        throw JsonError("nested too deeply");
    Separate();
    text += bracket;
    needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    --depth;
    text += bracket;
    // The closed container is itself a finished value in its parent, even when it was empty.
    needsComma = true;
    return *this;
}

} // namespace tolvaris
