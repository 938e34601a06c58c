#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

namespace tolvaris {

class NavAgent;
class SceneObject;
struct HeroPublicProfile;

/// The local hero's model and the joystick that steers it.
class ILocalHeroMovementView : public virtual RefCounted {
public:
    /// The shaped deflection, of length 0 to 1.
    virtual Vec2 JoystickValue() const = 0;
    virtual bool IsJoystickActive() const = 0;
    virtual NavAgent& Agent() const = 0;
    virtual SceneObject& HeroTransform() const = 0;
    virtual void UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 velocity) = 0;
    virtual void UpdateProfile(const HeroPublicProfile& profile) = 0;
    /// The hero stops until the joystick is pressed anew.
    virtual void CancelJoystick() = 0;
};

} // namespace tolvaris
