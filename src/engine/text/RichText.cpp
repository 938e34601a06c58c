/*
 * Parses markup into decoded characters, format spans and link targets, and goes the other way by
 * escaping or stripping. Parser eats its input from the front: a recognised tag changes the open
 * formats, and anything else goes through Consume as text. Spans are opened when text arrives, not
 * when a tag does, which keeps them from being empty. PlainText skips the parser and yields at
 * most one span.
 */
#include "engine/text/RichText.h"

#include "core/Text.h"
#include "engine/text/Unicode.h"

#include <algorithm>
#include <utility>

namespace tolvaris {
namespace {

constexpr std::string_view noParseBegin = "<noparse>";
constexpr std::string_view noParseEnd = "</noparse>";
constexpr size_t longestTag = 128;
constexpr int largestSizePercent = 1000;

// Accepts whole percentages from 1 to 1000 with their sign: 80% gives 0.8, while 80 or 0% gives
// nothing, and the tag then shows as text.
std::optional<float> ParseScale(std::string_view text) {
    if (!text.ends_with('%'))
        return std::nullopt;
    const auto percent = ParseNumber<int>(text.substr(0, text.size() - 1));
    if (!percent || *percent < 1 || *percent > largestSizePercent)
        return std::nullopt;
    return static_cast<float>(*percent) / 100;
}

std::string_view Unquote(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

class Parser {
public:
    RichText Parse(std::string_view markup) {
        while (!markup.empty()) {
            if (markup.starts_with(noParseBegin)) {
                markup.remove_prefix(noParseBegin.size());
                // If the closing tag is missing, find returns npos and Consume cuts that to the
                // rest of the markup. If it is there, the next round drops it, because Close
                // accepts its name.
                Consume(markup, markup.find(noParseEnd));
            } else if (const size_t length = ApplyLeadingTag(markup)) {
                markup.remove_prefix(length);
            } else {
                // The search starts at 1 because a bracket at the front has just proved to be no
                // tag. So at least one byte is consumed and the loop moves on.
                Consume(markup, markup.find('<', 1));
            }
        }
        return std::move(result);
    }

private:
    /// Moves up to `length` bytes from the front of `markup` into the result, as text.
    void Consume(std::string_view& markup, size_t length) {
        length = std::min(length, markup.size());
        if (length == 0)
            return;
        result.characters += Unicode::Decode(markup.substr(0, length));
        markup.remove_prefix(length);
        // Several tags in a row lead to one new span. The flag starts out true, so the first text
        // creates the span that the next line needs.
        if (formatChanged)
            result.spans.push_back({0, CurrentFormat()});
        result.spans.back().end = result.characters.size();
        formatChanged = false;
    }

    // The innermost colour and size win, and sizes do not multiply: 50% inside 200% gives a scale
    // of 0.5.
    TextFormat CurrentFormat() const {
        return {.bold = bold > 0,
                .underline = underline > 0,
                .color = colors.empty() ? std::nullopt : std::optional(colors.back()),
                .scale = scales.empty() ? 1 : scales.back(),
                .link = link};
    }

    /// Returns the length of the tag at the front of `markup`, or 0 when what stands there is text.
    size_t ApplyLeadingTag(std::string_view markup) {
        if (markup.front() != '<')
            return 0;
        // A second opening bracket before the closing one makes the first one text, and the later
        // one gets its own chance as a tag.
        const size_t end = markup.substr(0, longestTag).find_first_of("<>", 1);
        if (end == std::string_view::npos || markup[end] != '>')
            return 0;
        const std::string_view tag = markup.substr(1, end - 1);
        // A refused tag must leave the open formats as they were, since it is then shown as text.
        if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag)))
            return 0;
        formatChanged = true;
        return end + 1;
    }

    bool Open(std::string_view tag) {
        if (tag == "b" || tag == "u") {
            ++(tag == "b" ? bold : underline);
            return true;
        }
        const size_t equals = tag.find('=');
        if (equals == std::string_view::npos)
            return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = Unquote(tag.substr(equals + 1));
        if (name == "color")
            return Push(colors, Color::Parse(value));
        if (name == "size")
            return Push(scales, ParseScale(value));
        if (name != "link")
            return false;
        // An opening link replaces the current one and adds its own entry, even for a repeated
        // target. Closing it leads to no link, not back to an outer one.
        link = static_cast<int>(result.links.size());
        result.links.emplace_back(value);
        return true;
    }

    bool Close(std::string_view name) {
        // Stopping at 0 keeps a stray closing tag from cancelling a later opening one.
        if (name == "b")
            bold = std::max(bold - 1, 0);
        else if (name == "u")
            underline = std::max(underline - 1, 0);
        else if (name == "color")
            Pop(colors);
        else if (name == "size")
            Pop(scales);
        else if (name == "link")
            link = -1;
        else
            return name == "noparse";
        return true;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty())
            stack.pop_back();
    }

    RichText result;
    int bold = 0;
    int underline = 0;
    int link = -1;
    std::vector<Color> colors;
    std::vector<float> scales;
    bool formatChanged = true;
};

} // namespace

RichText ParseRichText(std::string_view markup) {
    return Parser().Parse(markup);
}

RichText PlainText(std::string_view text) {
    RichText result;
    result.characters = Unicode::Decode(text);
    // An empty text gets no span, as spans must not be empty.
    if (!result.characters.empty())
        result.spans.push_back({result.characters.size(), {}});
    return result;
}

std::string EscapeRichText(std::string_view text) {
    std::string result(noParseBegin);
    // A closing tag in the text is cut in two, so that neither half is a tag.
    for (size_t at = text.find(noParseEnd); at != std::string_view::npos; at = text.find(noParseEnd)) {
        // The first piece ends with the opening bracket and the next begins with the slash. The
        // parser drops the tags put between them and joins the two again.
        result.append(text.substr(0, at + 1)).append(noParseEnd).append(noParseBegin);
        text.remove_prefix(at + 1);
    }
    return result.append(text).append(noParseEnd);
}

std::string StripRichText(std::string_view markup) {
    return Unicode::Encode(ParseRichText(markup).characters);
}

} // namespace tolvaris
