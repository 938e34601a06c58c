/*
 * Edits a line of text held as UTF-8, while the caret and all edit ranges count code points. Keys
 * and committed text go through Replace, which applies the limit, moves the caret and raises the
 * event; unfinished input stays apart in the composition. Whatever changes the look calls
 * Invalidate, which drops the cached typesetting, and the next paint or press builds it again. At
 * most one field has the focus, which the UI system keeps.
 */
#include "engine/ui/TextField.h"

#include "core/Scheduler.h"
#include "core/Text.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Painter.h"
#include "engine/ui/UiSystem.h"

namespace tolvaris {
namespace {

constexpr float caretWidth = 4;
constexpr double blinkSeconds = 1.1;

// Steps back by at least one character, then on to the start of its cluster: from 2 in an "e" with
// a combining accent it returns 0. At 0 it stays.
size_t ClusterBefore(std::u32string_view characters, size_t index) {
    while (index > 0 && Unicode::ContinuesCluster(characters, --index)) {
    }
    return index;
}

size_t ClusterAfter(std::u32string_view characters, size_t index) {
    // The index may reach the size here, so ContinuesCluster is also asked about the end of the
    // text.
    while (index < characters.size() && Unicode::ContinuesCluster(characters, ++index)) {
    }
    return index;
}

} // namespace

// What is cached between changes; caretX is the caret's distance from the start of the line.
struct TextField::Typeset {
    ShapedText shaped;
    TextLayout layout;
    bool isPlaceholder = false;
    float caretX = 0;
};

// Defined here, where Typeset is complete, as the unique_ptr to it needs that to delete it.
TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::OnLoaded() {
    Control::OnLoaded();
    // Puts the loaded text through the limit and the caret to its end, without an event.
    SetTextWithoutNotify(text);
}

void TextField::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    if (text != before)
        valueChanged.Raise(text);
}

void TextField::SetTextWithoutNotify(std::string value) {
    if (characterLimit > 0)
        value.resize(FirstCodePoints(value, static_cast<size_t>(characterLimit)).size());
    Change(text, std::move(value));
    composition.clear();
    MoveCaret(CountCodePoints(text));
}

void TextField::SetPlaceholder(std::string value) {
    if (Change(placeholder, std::move(value)))
        Invalidate();
}

bool TextField::IsFocused() const {
    return Ui().FocusedField() == this;
}

void TextField::Focus() {
    if (IsFocused() || !AcceptsInput())
        return;
    // The other field ends its editing, event included, before this one takes the focus.
    if (const Ref<TextField> other = Ui().FocusedField())
        other->Unfocus();
    Ui().SetFocusedField(this);
    MoveCaret(CountCodePoints(text));
}

void TextField::Unfocus() {
    if (!IsFocused())
        return;
    // The focus is given up before the event, so a listener finds the field unfocused, and calling
    // Unfocus again does nothing.
    Ui().SetFocusedField(nullptr);
    composition.clear();
    MoveCaret(0);
    editingEnded.Raise(text);
}

void TextField::OnKey(const KeyEvent& event) {
    // While the input method composes, the keys are its own.
    if (!event.down || !composition.empty())
        return;
    const std::u32string characters = Unicode::Decode(text);
    // With everything selected, both ends span the whole text, so Backspace and Delete clear it
    // and the arrows go to its ends. Otherwise, in "abc" with the caret at 1, Backspace removes 0
    // to 1 and Delete 1 to 2.
    const size_t before = allSelected ? 0 : ClusterBefore(characters, caret);
    const size_t after = allSelected ? characters.size() : ClusterAfter(characters, caret);
    switch (event.key) {
    case Key::Backspace: return Replace(before, allSelected ? after : caret, {});
    case Key::Delete: return Replace(allSelected ? before : caret, after, {});
    case Key::Left: return MoveCaret(before);
    case Key::Right: return MoveCaret(after);
    case Key::Home: return MoveCaret(0);
    case Key::End: return MoveCaret(characters.size());
    case Key::Escape: return Unfocus();
    // Without Control this changes nothing; the letter itself arrives through OnText.
    case Key::A: allSelected |= event.control; return;
    case Key::Enter:
        // Raised before the focus goes, so editingEnded carries the text as the listeners of this
        // event left it.
        submitted.Raise(text);
        if (!keepFocusOnSubmit)
            Unfocus();
        return;
    default: return;
    }
}

void TextField::OnText(const TextEvent& event) {
    composition = event.composing ? event.text : "";
    if (event.composing)
        return Invalidate();
    std::u32string typed = Unicode::Decode(event.text);
    // Dropped first, so that a pasted "\r\n" becomes one blank or line feed, not two.
    std::erase(typed, U'\r');
    std::ranges::replace_if(typed, [this](char32_t c) { return c < U' ' && !(c == U'\n' && allowLineFeeds); }, U' ');
    Replace(allSelected ? 0 : caret, allSelected ? CountCodePoints(text) : caret, typed);
}

void TextField::Replace(size_t begin, size_t end, std::u32string_view inserted) {
    std::u32string characters = Unicode::Decode(text);
    characters.erase(begin, end - begin);
    if (const auto limit = static_cast<size_t>(characterLimit); characterLimit > 0) {
        // With a limit of 5 and "abcd" kept, one character has room. The min keeps the unsigned
        // difference from wrapping round when the text is already over the limit, as after the
        // limit was lowered.
        size_t room = limit - std::min(limit, characters.size());
        // A cut inside a cluster moves back to its start, so that no part of an emoji is inserted.
        if (Unicode::ContinuesCluster(inserted, room))
            room = ClusterBefore(inserted, room);
        inserted = inserted.substr(0, room);
    }
    const bool changed = Change(text, Unicode::Encode(characters.insert(begin, inserted)));
    // Comes before the event, so that a listener that sets the text has the last word on the
    // caret.
    MoveCaret(begin + inserted.size());
    if (changed)
        valueChanged.Raise(text);
}

void TextField::MoveCaret(size_t index) {
    caret = index;
    allSelected = false;
    // Restarts the blink, so the caret is in sight right after each move or edit.
    lastEditTime = Clock().UnscaledTime();
    Invalidate();
}

void TextField::Invalidate() {
    // Ends the life of any reference that Typesetting returned.
    typeset.reset();
    if (placeholderLabel)
        placeholderLabel->SetEnabled(text.empty() && composition.empty());
}

void TextField::OnPointerDown(const Pointer& pointer) {
    if (!IsFocused())
        return Focus();
    // The glyphs would be those of the placeholder, or would count characters of the composition
    // that the text lacks.
    if (text.empty() || !composition.empty())
        return;
    const Typeset& current = Typesetting();
    const float x = GetRectTransform().ScreenToLocal(pointer.position).x - TopLeft(current).x;
    const auto& glyphs = current.layout.glyphs;
    const auto next = std::ranges::find_if(
        glyphs, [x](const PlacedGlyph& glyph) { return glyph.position.x + glyph.advance / 2 > x; });
    // The first glyph whose middle lies right of the press gets the caret before it: with glyphs
    // 20 wide, 25 gives character 1 and 32 gives 2. The index is read before MoveCaret frees the
    // glyphs.
    MoveCaret(next != glyphs.end() ? next->character : CountCodePoints(text));
}

const TextField::Typeset& TextField::Typesetting() {
    if (typeset)
        return *typeset;
    std::string shown = text;
    shown.insert(FirstCodePoints(text, caret).size(), composition);
    const bool isPlaceholder = shown.empty();
    // A line feed becomes exactly one blank, so the glyphs' character indices still match the
    // text.
    ShapedText shaped =
        Ui().GetFonts().Shape(PlainText(isPlaceholder ? placeholder : ReplaceAll(shown, "\n", " ")), weight);
    TextLayout layout = LayOutText(shaped, {.fontSize = fontSize});

    // The caret stands after the composition: "ab" with the caret at 1 and "xy" composed shows
    // "axyb", with the caret at 3.
    const size_t shownCaret = caret + CountCodePoints(composition);
    float caretX = 0;
    for (const PlacedGlyph& glyph : layout.glyphs)
        if (glyph.character < shownCaret)
            caretX += glyph.advance;
    typeset = std::make_unique<Typeset>(Typeset{std::move(shaped), std::move(layout), isPlaceholder, caretX});
    return *typeset;
}

Vec2 TextField::TopLeft(const Typeset& current) const {
    const Rect area = GetRectTransform().Padding().Shrink(GetRectTransform().LastRect());
    // A caret at 350 in an area 300 wide moves the text 54 to the left. Without the focus it shows
    // from its beginning.
    const float hidden = IsFocused() ? std::max(current.caretX + caretWidth - area.Width(), 0.0f) : 0;
    return {area.min.x - hidden, area.Center().y + current.layout.size.y / 2};
}

float TextField::PreferredHeight(float) {
    return fontSize * TextBox().lineHeight;
}

void TextField::Paint(Painter& painter) {
    const Typeset& current = Typesetting();
    const Vec2 start = TopLeft(current);
    const Rect rect = GetRectTransform().LastRect();
    const Insets& padding = GetRectTransform().Padding();
    const auto upright = [&](float from, float to) {
        return Rect{start + Vec2(from, -current.layout.size.y), start + Vec2(to, 0)};
    };

    const ClipRegion outer = painter.state.clip;
    // Reaches a caret's width into the left padding, as a caret at the start is drawn half to the
    // left of the text.
    painter.ClipTo(Insets{padding.left - caretWidth, 0, padding.right, 0}.Shrink(rect), {});
    if (allSelected && !current.isPlaceholder)
        painter.DrawBox(upright(0, current.layout.size.x), {.color = caretColor.WithAlpha(0.35f)});
    painter.DrawText(start, current.shaped, current.layout, {current.isPlaceholder ? placeholderColor : textColor});
    if (IsFocused() && std::fmod(Clock().UnscaledTime() - lastEditTime, blinkSeconds) < blinkSeconds / 2)
        painter.DrawBox(upright(current.caretX - caretWidth / 2, current.caretX + caretWidth / 2),
                        {.color = caretColor});
    painter.state.clip = outer;
}

std::string TextField::Describe() const {
    return "field \"" + text + (IsFocused() ? "\" focused" : "\"");
}

} // namespace tolvaris
