#pragma once

#include "engine/platform/InputEvents.h"

#include <bitset>
#include <span>
#include <vector>

namespace tolvaris {

enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    TouchPhase phase = TouchPhase::Began;
};

/// What the player did, as of the start of this frame.
class Input {
public:
    /// Queues an event for the next frame. The window and tests both feed input this way.
    void Inject(InputEvent event);
    /// Makes the queued events this frame's.
    void BeginFrame();

    /// This frame's events in the order they happened, keys included even during text input.
    std::span<const InputEvent> Events() const { return events; }

    /// The fingers on the screen, and those lifted in this frame.
    std::span<const Touch> Touches() const { return touches; }
    Vec2 MousePosition() const { return mousePosition; }
    float WheelDelta() const { return wheelDelta; }
    bool IsHeld(MouseButton button) const { return heldButtons[static_cast<std::size_t>(button)]; }
    bool WasPressed(MouseButton button) const { return pressedButtons[static_cast<std::size_t>(button)]; }
    bool IsHeld(Key key) const { return !textInputActive && heldKeys[static_cast<std::size_t>(key)]; }
    bool WasPressed(Key key) const { return !textInputActive && pressedKeys[static_cast<std::size_t>(key)]; }

    /// Set while a text field has the focus: the on-screen keyboard shows, text events arrive (pasted text among them)
    /// and the key queries answer false.
    void SetTextInputActive(bool active) { textInputActive = active; }
    bool IsTextInputActive() const { return textInputActive; }

private:
    void Apply(const PointerEvent& event);
    void Apply(const MouseButtonEvent& event);
    void Apply(const WheelEvent& event) { wheelDelta += event.delta; }
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent&) {}

    std::vector<InputEvent> queued;
    std::vector<InputEvent> events;
    std::vector<Touch> touches;
    Vec2 mousePosition{};
    float wheelDelta = 0;
    std::bitset<8> heldButtons;
    std::bitset<8> pressedButtons;
    std::bitset<256> heldKeys;
    std::bitset<256> pressedKeys;
    bool textInputActive = false;
};

} // namespace tolvaris
