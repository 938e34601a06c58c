#pragma once

#include "engine/platform/Math.h"

// A component receives pointer events by deriving from these. An event goes to the object under the pointer or to its
// nearest ancestor that has an enabled handler of that kind, and there to every such handler.

namespace tolvaris {

/// A finger or the mouse. Positions are screen pixels.
struct Pointer {
    /// -1 for the mouse.
    int id = 0;
    Vec2 position{0};
    /// Since the previous event.
    Vec2 delta{0};
    Vec2 pressPosition{0};
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
};

class IPressHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerDown(const Pointer&) {}
    /// Follows every down: when the pointer is lifted, wherever that is, or when another object starts to drag.
    virtual void OnPointerUp(const Pointer&) {}
    /// After the up, if the pointer was lifted over the object and nothing was dragged.
    virtual void OnPointerClick(const Pointer&) {}
};

/// Told for the object under the pointer and all of its ancestors.
class IHoverHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerEnter(const Pointer&) {}
    virtual void OnPointerExit(const Pointer&) {}
};

class IDragHandler : public virtual IPointerHandler {
public:
    /// A pointer went down on or below the object; told to all such handlers.
    virtual void OnDragPossible(const Pointer&) {}
    /// Whether a drag starts with the first movement, and not only after a little way.
    virtual bool DragsAtOnce() const { return false; }
    /// False leaves the drag to an ancestor.
    virtual bool WantsDrag(const Pointer&) const { return true; }

    virtual void OnBeginDrag(const Pointer&) {}
    virtual void OnDrag(const Pointer&) = 0;
    virtual void OnEndDrag(const Pointer&) {}
};

class IScrollHandler : public virtual IPointerHandler {
public:
    /// The mouse wheel; positive is away from the user.
    virtual void OnScroll(const Pointer&, float notches) = 0;
};

} // namespace tolvaris
