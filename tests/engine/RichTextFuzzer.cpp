/*
 * Feeds arbitrary bytes through parsing, escaping, shaping and fitting, and aborts when the parsed
 * spans or the escaped text break a rule.
 */
#include "engine/platform/Resources.h"
#include "engine/text/TextLayout.h"

#include <cstdlib>

using namespace tolvaris;

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fonts fonts{Resources()};
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    RichText text = ParseRichText(input);
    size_t covered = 0;
    for (const TextSpan& span : text.spans) {
        // The cast keeps the comparison signed, so a link of -1, meaning none, passes even without
        // links.
        Require(span.end > covered && span.format.link < static_cast<int>(text.links.size()));
        covered = span.end;
    }
    Require(covered == text.characters.size());

    // The bold tag must still work after the escape, so input that left the escape open would fail
    // here.
    const RichText escaped = ParseRichText(EscapeRichText(input) + "<b>!");
    Require(escaped.characters == PlainText(input).characters + U"!");
    for (const TextSpan& span : escaped.spans)
        Require(span.format.bold == (&span == &escaped.spans.back()) && !span.format.color && span.format.scale == 1);

    // Size 9 gives width 80, no wrapping, and truncation.
    const TextBox box{
        .width = static_cast<float>(size % 7 * 40), .height = 200, .wrap = size % 2 == 0, .truncate = size % 3 == 0};
    ShrinkToFit(fonts.Shape(std::move(text), FontWeight::Regular), box, 20);
    return 0;
}
