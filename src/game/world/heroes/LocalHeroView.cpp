/*
 * Drives the hero model through movement, work and dance. Starting work ends the dance and the
 * reverse, and moving ends both. Movement updates set the agent's position and the wanted facing;
 * the frame update turns the model toward it, feeds the gait and notices when the work clip has
 * given way to another.
 */
#include "game/world/heroes/LocalHeroView.h"

#include "domain/player/PlayerRecords.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {
namespace {

std::string_view WorkClipFor(GatherType type) {
    switch (type) {
    case GatherType::Fish: return "Fish";
    case GatherType::Ore:
    case GatherType::Tree: return "Hew";
    default: return "Gather";
    }
}

} // namespace

void LocalHeroView::UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 newVelocity) {
    agent->SetNextPosition(position);
    velocity = newVelocity;
    // This is the squared speed, so moving means a speed above 0.1: at 0.05 it is 0.0025, and the
    // hero counts as standing.
    const bool isMoving = glm::dot(velocity, velocity) > 0.01f;
    if (isMoving) {
        workRotation.reset();
        StopWork();
    }
    // While the hero stands, the facing toward the node wins over `direction`, even after the work
    // has ended, since StopWork leaves it set.
    targetRotation = workRotation ? workRotation : LookRotation(direction);
    if (isEmoting && isMoving)
        ToggleEmote();
}

void LocalHeroView::OnUpdate() {
    // At 0.02 s a frame this covers a tenth of the turn that remains, so the turn slows as it
    // nears its end.
    if (targetRotation)
        visualRoot->SetRotation(Slerp(visualRoot->Rotation(), *targetRotation, DeltaTime() * 5));
    gait.UpdateAnimator(*animator, glm::length(velocity), 0);
    // The work is over with its last round, or with another action that took its place.
    if (!workClip.empty() && animator->CurrentClip() != workClip)
        StopWork();
}

void LocalHeroView::ToggleEmote() {
    isEmoting = !isEmoting;
    if (isEmoting)
        StopWork();
    animator->SetBool("Dance2", isEmoting);
    if (weaponModel)
        weaponModel->SetActive(!isEmoting);
}

void LocalHeroView::StartWork(GatherType type, Vec3 nodePosition) {
    if (isEmoting)
        ToggleEmote();
    StopWork();
    const Vec3 toward = nodePosition - Object().Position();
    if (const Vec3 flat(toward.x, 0, toward.z); glm::dot(flat, flat) > 0.01f)
        workRotation = LookRotation(flat);
    workClip = WorkClipFor(type);
    animator->Repeat(workClip);
    if (type == GatherType::Fish)
        if (SceneObject* const grip = visualRoot->FindDescendant("GripR"); grip && fishingRod)
            rod = Instantiate(fishingRod, grip);
}

// Leaves workClip set, so that OnUpdate can see the animator change clips and call StopWork, which
// removes the rod.
void LocalHeroView::FinishWork() {
    if (!workClip.empty())
        animator->EndAction(false);
}

void LocalHeroView::StopWork() {
    if (workClip.empty())
        return;
    // Another action may have taken the clip's place, and ending the current one would then cut
    // that action short.
    if (animator->CurrentClip() == workClip)
        animator->EndAction(true);
    workClip = {};
    if (rod)
        std::exchange(rod, nullptr)->Destroy();
}

void LocalHeroView::UpdateHeroProfile(const HeroPublicProfile& profile) {
    heroVisuals->ApplyVisuals(itemVisualsCollection->GetVisualsFromItems(profile.equippedItems, profile.heroClass),
                              profile.heroId, !isInHeroScreen);
}

} // namespace tolvaris
