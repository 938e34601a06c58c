/*
 * Places a portal from its blueprint and reports when the local hero enters it. Two paths lead to
 * ReportEntry, the trigger's event and a distance check in OnUpdate, and they do not know of each
 * other, so one entry can be reported by both.
 */
#include "game/world/portals/PortalView.h"

#include "core/Log.h"
#include "domain/Blueprints.h"
#include "engine/nav/BoxCollider.h"
#include "engine/render/DebugLines.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/world/heroes/LocalHeroView.h"

namespace tolvaris {

void PortalView::OnLoaded() {
    subscriptions += trigger->entered.Subscribe(this, &PortalView::OnTriggerEntered);
}

void PortalView::Initalize(BlueprintPtr<PortalBlueprint> portal, const ILocalHeroMovementManager* movement) {
    blueprint = std::move(portal);
    localHeroMovement = movement;
    Object().SetPosition(ToKorvexVector(blueprint->position));
    Object().SetRotation(LookRotation(ToKorvexVector(blueprint->normal)));
    trigger->SetSize(ToKorvexVector(blueprint->bounds));
    // Raises the box by half its height so that it stands on the portal's position: a height of 4
    // puts the centre at 2 and the bottom at 0.
    trigger->SetCenter({0, blueprint->bounds.y / 2, 0});
}

void PortalView::OnUpdate() {
    if (!localHeroMovement)
        return;
    checkTimer -= UnscaledDeltaTime();
    if (checkTimer > 0)
        return;

    const Vec3 offset = localHeroMovement->LocalWorldPosition() - Object().Position();
    const float distanceSq = glm::dot(offset, offset);
    if (distanceSq >= triggerRadiusSq) {
        // With the default values, a hero 5 units away (25, below 100) is checked again next
        // frame, and one 20 units away (400) after a second.
        checkTimer = distanceSq < farDistanceSq ? 0 : farCheckFrequency;
        // Leaving the radius arms the check again. While the hero stays inside, the flag keeps it
        // from reporting every frame.
        hasTriggered = false;
    } else if (!std::exchange(hasTriggered, true)) {
        ReportEntry();
    }
}

void PortalView::OnTriggerEntered(const BoxCollider& body) {
    if (body.GetComponent<LocalHeroView>())
        ReportEntry();
}

void PortalView::ReportEntry() {
    // The trigger is connected on loading, so it can fire before Initalize has set a blueprint.
    if (blueprint && blueprint->targetId.value != 0)
        localHeroEntered.Raise(blueprint);
}

void PortalView::PrintDetails() const {
    const auto print = [](std::string_view name, Vec3 v) {
        Log::Info("{}: ({:.2f}, {:.2f}, {:.2f})", name, v.x, v.y, v.z);
    };
    print("Position", Object().Position());
    print("Normal", Object().Forward());
    print("Bounds", trigger->Size());
}

void PortalView::DrawGuides(DebugLines& lines) const {
    const Vec3 position = Object().Position();
    lines.AddLine(position, position + Object().Forward());
    lines.AddSphere(position, std::sqrt(triggerRadiusSq), Color::FromRgb(0xff0000));
    lines.AddSphere(position, std::sqrt(farDistanceSq), Color::FromRgb(0x0000ff));
}

} // namespace tolvaris
