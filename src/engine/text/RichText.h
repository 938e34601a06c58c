#pragma once

#include "engine/platform/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaris {

/// What the tags around a piece of text say about it.
struct TextFormat {
    bool bold = false;
    bool underline = false;
    std::optional<Color> color;
    /// Factor on the font size of the whole text.
    float scale = 1;
    /// Index into `RichText::links`, or -1.
    int link = -1;
};

/// Characters of one format. A span starts where the one before it ends and is never empty.
struct TextSpan {
    size_t end = 0;
    TextFormat format;
};

/// Text with its tags taken out.
struct RichText {
    std::u32string characters;
    std::vector<TextSpan> spans;
    std::vector<std::string> links;
};

/// Reads `<b>`, `<u>`, `<color=…>`, `<size=80%>`, `<link="id">` and `<noparse>`. A tag that is never closed runs to the
/// end, a stray closing tag is dropped, anything else in angle brackets is text. Invalid UTF-8 becomes U+FFFD.
RichText ParseRichText(std::string_view markup);

/// Takes every character literally.
RichText PlainText(std::string_view text);

/// Markup that shows `text` exactly, whatever it holds. It brings its own `<noparse>`: do not wrap it in another.
std::string EscapeRichText(std::string_view text);

/// What a reader sees of `markup`, as UTF-8.
std::string StripRichText(std::string_view markup);

} // namespace tolvaris
