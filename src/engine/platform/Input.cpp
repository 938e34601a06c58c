/*
 * Turns queued input events into the state of touches, mouse and keys for one frame. Inject only
 * queues; BeginFrame first clears what lasted a single frame, then applies the queue in order, so
 * state changes only there.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace tolvaris {
namespace {

bool IsLifted(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

} // namespace

void Input::Inject(InputEvent event) {
    queued.push_back(std::move(event));
}

void Input::BeginFrame() {
    // A lifted touch stays for the frame in which it ended and goes at the start of the next.
    std::erase_if(touches, IsLifted);
    for (Touch& touch : touches)
        touch.phase = TouchPhase::Stationary;
    wheelDelta = 0;
    pressedButtons.reset();
    pressedKeys.reset();

    events.swap(queued);
    queued.clear();
    for (const InputEvent& event : events)
        std::visit([this](const auto& typed) { Apply(typed); }, event);
}

void Input::Apply(const PointerEvent& event) {
    if (event.id == mousePointerId) {
        mousePosition = event.position;
        // Both Up and Cancel release the left button.
        if (event.action != PointerAction::Move)
            Apply(MouseButtonEvent{MouseButton::Left, event.action == PointerAction::Down});
        return;
    }

    // Lifted touches are passed over, so a finger that comes down again within the frame gets an
    // entry of its own.
    const auto touch = std::ranges::find_if(
        touches, [&](const Touch& candidate) { return candidate.fingerId == event.id && !IsLifted(candidate); });
    // A Move or Up without a known Down is dropped.
    if (touch == touches.end()) {
        if (event.action == PointerAction::Down)
            touches.push_back({event.id, event.position, TouchPhase::Began});
        return;
    }
    touch->position = event.position;
    if (event.action == PointerAction::Up)
        touch->phase = TouchPhase::Ended;
    else if (event.action == PointerAction::Cancel)
        touch->phase = TouchPhase::Canceled;
    else if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
}

void Input::Apply(const MouseButtonEvent& event) {
    const auto index = static_cast<std::size_t>(event.button);
    heldButtons[index] = event.down;
    // Stays set for the frame even if the release follows in the same queue, so a quick click is
    // not lost.
    if (event.down)
        pressedButtons.set(index);
}

void Input::Apply(const KeyEvent& event) {
    const auto index = static_cast<std::size_t>(event.key);
    // A key that went down for a text field stays the field's, also when it makes the field lose the focus.
    const bool held = event.down && !textInputActive;
    // Repeated downs of a held key do not count as new presses.
    if (held && !heldKeys[index])
        pressedKeys.set(index);
    heldKeys[index] = held;
}

} // namespace tolvaris
