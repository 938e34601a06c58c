#pragma once

#include "engine/text/FontWeight.h"
#include "engine/ui/Widget.h"

namespace tolvaris {

struct TextBox;
struct TextLayout;

/// What a label does with text that is wider than it is.
enum class TextOverflow : unsigned char {
    Wrap,
    Shrink, ///< Down to `minFontSize`, then like `Ellipsis`.
    Ellipsis,
    Visible,
};
BOOST_DESCRIBE_ENUM(TextOverflow, Wrap, Shrink, Ellipsis, Visible)

/// Rich text; see `ParseRichText` for its tags. It asks for the size of its text.
class Label : public Graphic {
public:
    Label();
    ~Label() override;

    /// As it was set, with its tags.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { Assign(std::move(value), richText); }
    /// For what comes from a player: every character is shown as it is.
    void SetPlainText(std::string value) { Assign(std::move(value), false); }
    /// What a player reads, without the tags.
    std::string ShownText() const;

    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    /// At most this many lines are set, the last ending with an ellipsis where text is left out; 0 for no limit.
    int MaxLines() const { return maxLines; }
    void SetMaxLines(int value);
    /// From one line to the next, in units.
    float LineSpacing() const { return fontSize * lineHeight; }
    /// The same as its text is set into its present rectangle: less where it shrinks to fit.
    float FittedLineSpacing() { return FittedFontSize() * lineHeight; }

    /// The id of the `<link="id">` at a point of the screen.
    std::optional<std::string> LinkAt(Vec2 pixel);
    /// Whether text was left out, sticks out, or was broken inside a word.
    bool IsOverflowing();
    /// The font size that its text is set in within its present rectangle, in units: smaller than `FontSize` where
    /// it shrinks to fit.
    float FittedFontSize();
    /// What its lines take of its present rectangle, in its own units: no wider than the text; empty without text.
    Rect TextArea();
    /// The same in the space of its rectangle's `ScreenRect`, pixels on a screen's canvas: a line stretched across a
    /// control is no wider than what it says.
    Rect ScreenTextArea();
    /// The width of the widest of its last lines, as set into its present rectangle, and the height of those lines,
    /// in units; at most `count` lines above the last `skipped` ones, and none without text.
    Vec2 LastLinesSize(int count, int skipped = 0);
    /// Its lines as they are set into its present rectangle, in what a player reads of them, top line first. Each runs
    /// to where the next one starts, so that a line ended by a line feed ends with it.
    std::vector<std::string> SetLines();

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Paint(Painter& painter) override;
    std::string Describe() const override;

private:
    struct Typeset;

    void Assign(std::string value, bool hasTags);
    Typeset& Shaped();
    TextBox Box(Vec2 size) const;
    TextLayout Fit(Vec2 size);
    /// Sets the text into the present rectangle, unless that is done already.
    Typeset& Fitted();
    Vec2 TopLeft(const TextLayout& layout) const;

    std::string text;
    bool richText = true;
    float fontSize = 36;
    /// 0 stands for 60% of the font size.
    float minFontSize = 0;
    FontWeight weight = FontWeight::Regular;
    float lineHeight = 1.25f;
    Alignment align = Alignment::Left;
    Alignment verticalAlign = Alignment::Middle;
    TextOverflow overflow = TextOverflow::Wrap;
    int maxLines = 0;
    float outline = 0;
    Color outlineColor = Color::Black();
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, -3};

    bool isPlain = false;
    std::unique_ptr<Typeset> typeset;

    SCENE_MEMBERS(Label, Graphic, text, richText, fontSize, minFontSize, weight, lineHeight, align, verticalAlign,
                  overflow, maxLines, outline, outlineColor, shadowColor, shadowOffset)
};

} // namespace tolvaris
