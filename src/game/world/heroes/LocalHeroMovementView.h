/*
 * Joins the movement presenter to the hero model: through the presenter's view interface, stick
 * input is read out, and movement and profile come in. The stick's value is kept in a field, so a
 * read returns what was last stored there.
 */
#pragma once

#include "domain/Enums.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"
#include "game/world/heroes/LocalHeroMovementPresenter.h"

namespace tolvaris {

class HeroViewSpawnHelper;
class Joystick;
class LocalHeroView;

class LocalHeroMovementView final : public Component, public ILocalHeroMovementView {
public:
    /// Makes the model. Call it before anything else.
    void Initialize(HeroClass heroClass);
    // heroView is no scene member and stays empty until the model is made, so this must not be
    // called earlier.
    LocalHeroView& GetLocalHeroView() const { return *heroView; }

    Vec2 JoystickValue() const override { return joystickValue; }
    bool IsJoystickActive() const override;
    NavAgent& Agent() const override;
    SceneObject& HeroTransform() const override;
    void UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 velocity) override;
    void UpdateProfile(const HeroPublicProfile& profile) override;
    void CancelJoystick() override;

private:
    void OnUpdate() override;

    std::shared_ptr<const HeroViewSpawnHelper> heroViewSpawner;
    Ref<Joystick> joystick;
    /// From the stick's deflection to the share of full speed.
    Curve joystickValueCurve;
    SCENE_MEMBERS(LocalHeroMovementView, Component, heroViewSpawner, joystick, joystickValueCurve)

    Ref<LocalHeroView> heroView;
    Vec2 joystickValue{0};
};

} // namespace tolvaris
