#pragma once

#include "engine/platform/InputEvents.h"
#include "engine/text/FontWeight.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerHandlers.h"

namespace tolvaris {

/// One line of text that the player edits. Tags in it are shown as typed.
class TextField : public Control, public IPressHandler {
public:
    TextField();
    ~TextField() override;

    Event<std::string> valueChanged;
    /// The player pressed Enter.
    Event<std::string> submitted;
    /// The field lost the focus, for whatever reason.
    Event<std::string> editingEnded;

    const std::string& Text() const { return text; }
    /// Cut to the character limit; puts the caret at the end.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    const std::string& Placeholder() const { return placeholder; }
    void SetPlaceholder(std::string value);
    /// 0 for none.
    void SetCharacterLimit(int value) { Change(characterLimit, value); }

    bool IsFocused() const;
    void Focus();
    void Unfocus();

    /// What the player types while the field has the focus.
    void OnKey(const KeyEvent& event);
    void OnText(const TextEvent& event);
    void OnPointerDown(const Pointer& pointer) override;

    float PreferredHeight(float width) override;
    void Paint(Painter& painter) override;
    std::string Describe() const override;

protected:
    void OnLoaded() override;
    void OnDisabled() override { Unfocus(); }

private:
    struct Typeset;

    /// Replaces characters, as far as the limit allows, and leaves the caret after the new ones.
    void Replace(size_t begin, size_t end, std::u32string_view inserted);
    void MoveCaret(size_t index);
    void Invalidate();
    const Typeset& Typesetting();
    /// The pen's start, moved so that the caret is in view.
    Vec2 TopLeft(const Typeset& current) const;

    std::string text;
    std::string placeholder;
    /// Shown instead of `placeholder` while the field is empty.
    OptionalRef<Label> placeholderLabel;
    int characterLimit = 0;
    /// Whether typed and pasted line feeds reach the text; otherwise they become blanks.
    bool allowLineFeeds = false;
    bool keepFocusOnSubmit = false;
    float fontSize = 38;
    FontWeight weight = FontWeight::Regular;
    Color textColor;
    Color placeholderColor{1, 1, 1, 0.4f};
    Color caretColor;

    /// In characters.
    size_t caret = 0;
    bool allSelected = false;
    /// The input method's unfinished text, shown at the caret.
    std::string composition;
    double lastEditTime = 0;
    std::unique_ptr<Typeset> typeset;

    SCENE_MEMBERS(TextField, Control, text, placeholder, placeholderLabel, characterLimit, allowLineFeeds,
                  keepFocusOnSubmit, fontSize, weight, textColor, placeholderColor, caretColor)
};

} // namespace tolvaris
