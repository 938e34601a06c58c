#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <boost/describe/enum.hpp>

namespace tolvaris {

/// Whether a drag counts sideways, or around the spinning widget.
BOOST_DEFINE_ENUM_CLASS(SpinStyle, Horizontal, Circular)

/// On a widget: dragging it spins an object, which runs on after the release.
class Spinner final : public Component, public IDragHandler {
public:
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer&) override { friction = freeFriction; }

private:
    void OnUpdate() override;
    float AngleOf(const Pointer& pointer) const;

    WeakRef<SceneObject> toSpin;
    Vec3 axis{0, 0, 1};
    float speed = 0.1f;
    /// The share of the velocity that is left after a frame, during a drag and after it.
    float dragFriction = 0.9f;
    float freeFriction = 0.99f;
    SpinStyle style = SpinStyle::Circular;
    SCENE_MEMBERS(Spinner, Component, toSpin, axis, speed, dragFriction, freeFriction, style)

    float lastAngle = 0;
    /// Degrees a frame.
    float velocity = 0;
    float friction = 0.9f;
};

} // namespace tolvaris
