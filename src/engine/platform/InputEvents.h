#pragma once

#include "engine/platform/Math.h"

#include <string>
#include <variant>

namespace tolvaris {

/// Letters and digits have their lower-case character codes, so `Key{'0' + n}` is digit n.
enum class Key : unsigned char {
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Escape = 27,
    Space = ' ',
    // clang-format off
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Delete = 127,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Shift,
    Control,
    F1,
};

enum class MouseButton : unsigned char { Left, Right, Middle, Fourth, Fifth };
enum class PointerAction : unsigned char { Down, Move, Up, Cancel };

/// The pointer id of the mouse; fingers count from 0.
inline constexpr int mousePointerId = -1;

/// A finger, or the mouse with its left button. Positions are screen pixels from the bottom left.
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    int id = mousePointerId;
    Vec2 position{};
};

/// A mouse button other than the left one, which is a `PointerEvent`.
struct MouseButtonEvent {
    MouseButton button = MouseButton::Right;
    bool down = true;
};

/// In notches; positive is away from the user.
struct WheelEvent {
    float delta = 0;
};

/// A held key repeats its `down` event.
struct KeyEvent {
    Key key = Key::Space;
    bool down = true;
    bool shift = false;
    bool control = false;
};

/// Typed or pasted UTF-8. While `composing`, it is the input method's unfinished text and replaces the last such text.
struct TextEvent {
    std::string text;
    bool composing = false;
};

using InputEvent = std::variant<PointerEvent, MouseButtonEvent, WheelEvent, KeyEvent, TextEvent>;

} // namespace tolvaris
