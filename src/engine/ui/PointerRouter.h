#pragma once

#include "engine/platform/InputEvents.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <map>

namespace tolvaris {

/// Turns what pointers do into calls of the handlers on the objects under them. An error in a handler is logged.
class PointerRouter {
public:
    /// `hit` is the object under the pointer; `dragThreshold` is in pixels.
    void Route(const PointerEvent& event, SceneObject* hit, float dragThreshold);
    void Scroll(Vec2 position, SceneObject* hit, float notches);
    /// Ends every press and drag, without a click.
    void CancelAll();

private:
    /// Weak, so that a pointer keeps no scene alive.
    using Handlers = std::vector<WeakRef<Component>>;

    struct Track {
        Pointer pointer;
        WeakRef<SceneObject> pressedObject;
        Handlers pressed;
        Handlers dragging;
        std::vector<WeakRef<SceneObject>> hovered;
        bool isDown = false;
    };

    void Press(Track& track, SceneObject* hit);
    void Move(Track& track, float dragThreshold);
    void Lift(Track& track, SceneObject* hit);
    void Hover(Track& track, SceneObject* hit);

    std::map<int, Track> tracks;
};

} // namespace tolvaris
