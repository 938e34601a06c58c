/*
 * Poses the fight's camera for the size of the teams and keeps the picture fitted to the screen.
 * OnCreated turns the authored offsets into full poses, and AdjustCamera blends between them by
 * team size. The field of view and lens shift are stored, because FitToScreen applies them again
 * on each update.
 */
#include "game/fight/environment/CombatEnvironment.h"

#include "engine/render/Camera.h"
#include "game/fight/environment/CombatUnitSlot.h"

#include <cmath>

namespace tolvaris {
namespace {

/// Far from the zone, which stays loaded during a fight.
const Vec3 stagePosition(-2000, 0, -2000);
constexpr int unitsOfWidestPose = 6;
/// The fields of view are authored for a screen of this shape.
constexpr float authoredAspect = 9.0f / 16;
/// Keeps the fighters' heads below the top bar whatever the controls ask.
constexpr float maxLensShift = 0.3f;

} // namespace

void CombatEnvironment::OnCreated() {
    // The poses must be read before the root moves to the stage. They are used as local positions
    // later, so reading them after the move would count the stage's offset twice.
    const SceneObject& camera = combatCamera->Object();
    minPosition += camera.Position();
    maxPosition += camera.Position();
    minRotation += camera.EulerAngles();
    maxRotation += camera.EulerAngles();
    fieldOfView = minFov;
    Object().SetPosition(stagePosition);
}

std::vector<Ref<CombatUnitSlot>> CombatEnvironment::GetCombatUnitSlots() const {
    return Object().GetComponentsInChildren<CombatUnitSlot>(Inactive::Include);
}

void CombatEnvironment::AdjustCamera(int maxUnitsInOneTeam) {
    currentUnits = maxUnitsInOneTeam;
    // Three units give a share of (3 - 1) / (6 - 1) = 0.4, and so, with the default limits, a
    // field of view of 35 + 0.4 * 25 = 45 degrees.
    const float share = InverseLerp(1, unitsOfWidestPose, static_cast<float>(maxUnitsInOneTeam));
    fieldOfView = Lerp(minFov, maxFov, share);
    FitToScreen();
    combatCamera->Object().SetLocalPosition(Lerp(minPosition, maxPosition, share));
    combatCamera->Object().SetEulerAngles(Lerp(minRotation, maxRotation, share));
}

void CombatEnvironment::FitToScreen() {
    // At an aspect of 0.45 this is 0.5625 / 0.45 = 1.25. The tangent of the half angle is scaled,
    // not the angle itself, which keeps the visible width the same.
    const float widening = std::max(1.0f, authoredAspect / combatCamera->Aspect());
    combatCamera->SetFieldOfView(2 * glm::degrees(std::atan(std::tan(glm::radians(fieldOfView) / 2) * widening)));
    combatCamera->SetLensShift(lensShift);
}

void CombatEnvironment::KeepClearBelow(float screenShare, float lowestFeet) {
    // Controls up to 0.4 with feet at 0.25 give a shift of 0.15. A NaN passes through the clamp,
    // and the former shift is then kept.
    const float shift = std::clamp(screenShare - lowestFeet, 0.0f, maxLensShift);
    if (std::isfinite(shift))
        lensShift = shift;
    combatCamera->SetLensShift(lensShift);
}

void CombatEnvironment::SetMinUnits(int count) {
    if (currentUnits < count)
        AdjustCamera(count);
}

void CombatEnvironment::InitializeFocus(Vec3 focusPoint) {
    SceneObject& camera = combatCamera->Object();
    const Vec3 direction = focusPoint - camera.Position();
    // A point at the camera itself gives no heading.
    if (glm::dot(direction, direction) < 1e-10f)
        return;
    Vec3 angles = camera.EulerAngles();
    angles.y = glm::degrees(std::atan2(direction.x, direction.z));
    camera.SetEulerAngles(angles);
}

} // namespace tolvaris
