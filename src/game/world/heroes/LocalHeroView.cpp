#include "game/world/heroes/LocalHeroView.h"

#include "domain/player/PlayerRecords.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {
namespace {

/// The length of the fishing clip.
constexpr float fishingSeconds = 2.2f;

} // namespace

void LocalHeroView::UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 newVelocity) {
    agent->SetNextPosition(position);
    velocity = newVelocity;
    const bool isMoving = glm::dot(velocity, velocity) > 0.01f;
    if (isMoving)
        workRotation.reset();
    targetRotation = workRotation ? workRotation : LookRotation(direction);
    if (isEmoting && isMoving)
        ToggleEmote();
}

void LocalHeroView::OnUpdate() {
    if (targetRotation)
        visualRoot->SetRotation(Slerp(visualRoot->Rotation(), *targetRotation, DeltaTime() * 5));
    gait.UpdateAnimator(*animator, glm::length(velocity), 0);
}

void LocalHeroView::ToggleEmote() {
    isEmoting = !isEmoting;
    animator->SetBool("Dance2", isEmoting);
    if (weaponModel)
        weaponModel->SetActive(!isEmoting);
}

void LocalHeroView::PlayWork(GatherType type, Vec3 nodePosition) {
    if (isEmoting)
        ToggleEmote();
    const Vec3 toward = nodePosition - Object().Position();
    if (const Vec3 flat(toward.x, 0, toward.z); glm::dot(flat, flat) > 0.01f)
        workRotation = LookRotation(flat);
    switch (type) {
    case GatherType::Fish:
        animator->SetTrigger("Fish");
        if (SceneObject* const grip = visualRoot->FindDescendant("GripR"); grip && fishingRod)
            Instantiate(fishingRod, grip)->DestroyAfter(fishingSeconds);
        break;
    case GatherType::Ore:
    case GatherType::Tree: animator->SetTrigger("Hew"); break;
    default: animator->SetTrigger("Gather"); break;
    }
}

void LocalHeroView::UpdateHeroProfile(const HeroPublicProfile& profile) {
    heroVisuals->ApplyVisuals(itemVisualsCollection->GetVisualsFromItems(profile.equippedItems, profile.heroClass),
                              profile.heroId, !isInHeroScreen);
}

} // namespace tolvaris
