#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

class BoxCollider;
class DebugLines;

/// Marks an object as a portal.
class Portal final : public Component {};

/// One portal. It notices the local hero both by its trigger and by distance.
class PortalView final : public Component {
public:
    /// Never raised by a portal that leads nowhere.
    Event<BlueprintPtr<PortalBlueprint>> localHeroEntered;

    /// Without a movement manager only the trigger works.
    void Initalize(BlueprintPtr<PortalBlueprint> portal, const ILocalHeroMovementManager* movement);
    void PrintDetails() const;
    /// Shows its normal and both radii.
    void DrawGuides(DebugLines& lines) const;

private:
    void OnLoaded() override;
    void OnUpdate() override;
    void OnTriggerEntered(const BoxCollider& body);
    void ReportEntry();

    Ref<BoxCollider> trigger;
    /// Seconds between distance checks while the hero is far.
    float farCheckFrequency = 1;
    float triggerRadiusSq = 1;
    float farDistanceSq = 100;
    SCENE_MEMBERS(PortalView, Component, trigger, farCheckFrequency, triggerRadiusSq, farDistanceSq)

    BlueprintPtr<PortalBlueprint> blueprint;
    const ILocalHeroMovementManager* localHeroMovement = nullptr;
    float checkTimer = 1;
    bool hasTriggered = false;
};

} // namespace tolvaris
