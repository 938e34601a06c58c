#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Camera;
class CombatUnitSlot;

/// The root of a fight's scenery, named like its scene and authored at the origin. It holds the camera and the slots.
class CombatEnvironment final : public Component {
public:
    Camera& GetCamera() const { return *combatCamera; }
    std::vector<Ref<CombatUnitSlot>> GetCombatUnitSlots() const;

    /// One fighter a side gives the nearest pose, six or more the widest.
    void AdjustCamera(int maxUnitsInOneTeam);
    /// Like AdjustCamera, but only ever widens.
    void SetMinUnits(int count);
    /// Turns the camera's heading toward a point, keeping its pitch and roll.
    void InitializeFocus(Vec3 focusPoint);
    /// Raises the picture, as far as it must, so that feet that stand at `lowestFeet` of the screen's height, before
    /// it is raised, show above `screenShare` of it, which the fight's controls cover.
    void KeepClearBelow(float screenShare, float lowestFeet);

private:
    void OnCreated() override;
    void OnUpdate() override { FitToScreen(); }
    /// A slimmer screen sees more above and below, so that it loses no fighter at its sides.
    void FitToScreen();

    float minFov = 35;
    float maxFov = 60;
    /// Authored as offsets from the camera's own pose.
    Vec3 minPosition{0};
    Vec3 maxPosition{0};
    Vec3 minRotation{-6, 0, 0};
    Vec3 maxRotation{0};
    Ref<Camera> combatCamera;
    SCENE_MEMBERS(CombatEnvironment, Component, minFov, maxFov, minPosition, maxPosition, minRotation, maxRotation,
                  combatCamera)

    int currentUnits = 0;
    float fieldOfView = 0;
    float lensShift = 0;
};

} // namespace tolvaris
