/*
 * Shapes the joystick's deflection once a frame and passes the presenter's results on to the hero
 * model. Position and walking speed are worked out in the presenter; this side holds only the
 * shaped stick value and the model.
 */
#include "game/world/heroes/LocalHeroMovementView.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Joystick.h"
#include "game/art/heroes/HeroViewSpawnHelper.h"
#include "game/ui/tooltips/TooltipKeepOut.h"
#include "game/world/heroes/LocalHeroView.h"

namespace tolvaris {
namespace {

/// What tooltips keep clear of where they can, in the world's units.
const Vec2 heroSize(1.2f, 2.2f);

} // namespace

// Has to run before a presenter is built on this view: that constructor already calls
// HeroTransform and UpdateProfile, which go through heroView.
void LocalHeroMovementView::Initialize(HeroClass heroClass) {
    heroView = heroViewSpawner->InstantiateLocalHeroView(heroClass, Object());
    auto& keepOut = heroView->Object().AddComponent<TooltipKeepOut>();
    keepOut.SetWorldSize(heroSize);
    keepOut.SetKeepsPopupsOut(true);
}

void LocalHeroMovementView::OnUpdate() {
    // Two fingers belong to the camera. Switching the stick off also lets it go.
    joystick->SetActive(GetPlatform().GetInput().Touches().size() < 2);

    const Vec2 direction = joystick->Direction();
    const float length = glm::length(direction);
    // The curve reshapes the length and keeps the angle: if it gives 0.25 for 0.5, (0.3, 0.4)
    // becomes (0.15, 0.2). Near zero the division is skipped.
    joystickValue = length > 0.001f ? direction * (joystickValueCurve.Evaluate(length) / length) : Vec2(0);
}

bool LocalHeroMovementView::IsJoystickActive() const {
    return joystick->IsHeld();
}

// The shaped value is not cleared here; it stays until the next OnUpdate.
void LocalHeroMovementView::CancelJoystick() {
    joystick->LetGo();
}

NavAgent& LocalHeroMovementView::Agent() const {
    return heroView->Agent();
}

SceneObject& LocalHeroMovementView::HeroTransform() const {
    return heroView->Object();
}

void LocalHeroMovementView::UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 velocity) {
    heroView->UpdateLocalHeroMovement(position, direction, velocity);
}

void LocalHeroMovementView::UpdateProfile(const HeroPublicProfile& profile) {
    heroView->UpdateHeroProfile(profile);
}

} // namespace tolvaris
