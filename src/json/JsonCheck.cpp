// The check that a text is strict JSON, which every document makes once before it is read.
#include "json/JsonDialect.h"
#include "json/JsonError.h"
#include "json/JsonGrammar.h"

#include <algorithm>
#include <array>
#include <string>

namespace tolvaris::jsontext {
namespace {

/// The bytes that may stand in a string as they are, but for those above ASCII, which must form UTF-8.
constexpr auto plainStringBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c)
        table[c] = c != '"' && c != '\\';
    return table;
}();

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
        Container(depth, '}', [&] {
            if (Peek() != '"')
                Fail("expected a member's name");
            String();
            Space();
            if (Peek() != ':')
                Fail("expected a colon");
            ++at;
            Space();
            Value(depth + 1);
        });
    }

    void Array(int depth) {
        Container(depth, ']', [&] { Value(depth + 1); });
    }

    /// An object or an array, from its opening bracket to `close`, with `item` reading each of its items.
    template <class ReadItem>
    void Container(int depth, char close, ReadItem item) {
        if (depth > maxJsonDepth)
            Fail("nested too deep");
        const std::size_t start = at++;
        std::size_t count = 0;
        Space();
        if (Peek() == close)
            ++at;
        else
            do {
                item();
                ++count;
            } while (Continues(close));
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

} // namespace

void Check(std::string_view text, std::vector<Span>& spans) {
    Checker(text, spans).Document();
}

} // namespace tolvaris::jsontext
