#include "game/world/heroes/LocalHeroView.h"

#include "domain/player/PlayerRecords.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/heroes/ItemVisualsCollection.h"

namespace tolvaris {

void LocalHeroView::UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 newVelocity) {
    agent->SetNextPosition(position);
    targetRotation = LookRotation(direction);
    velocity = newVelocity;
    if (isEmoting && glm::dot(velocity, velocity) > 0.01f)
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

void LocalHeroView::UpdateHeroProfile(const HeroPublicProfile& profile) {
    heroVisuals->ApplyVisuals(itemVisualsCollection->GetVisualsFromItems(profile.equippedItems, profile.heroClass),
                              profile.heroId, !isInHeroScreen);
}

} // namespace tolvaris
