#pragma once

#include "domain/Enums.h"
#include "engine/scene/Component.h"
#include "game/world/heroes/HeroGait.h"

namespace tolvaris {

class HeroVisuals;
class ItemVisualsCollection;
class NavAgent;
struct HeroPublicProfile;

/// The model of the player's own hero, in the world and on the hero screen.
class LocalHeroView final : public Component {
public:
    NavAgent& Agent() const { return *agent; }
    /// Stands at `position` at once and turns toward `direction` over time. Moving ends the dance.
    void UpdateLocalHeroMovement(Vec3 position, Vec3 direction, Vec3 newVelocity);
    /// Puts on the profile's equipment.
    void UpdateHeroProfile(const HeroPublicProfile& profile);
    /// Starts or ends the dance.
    void ToggleEmote();
    /// Turns to the node and shows the hero at work on it, round after round, until FinishWork, StopWork or a step.
    void StartWork(GatherType type, Vec3 nodePosition);
    /// The round of work under way is the last.
    void FinishWork();
    /// Ends the work at once.
    void StopWork();

private:
    void OnUpdate() override;

    Ref<SceneObject> visualRoot;
    Ref<Animator> animator;
    HeroGait gait;
    /// Hidden while dancing.
    OptionalRef<SceneObject> weaponModel;
    /// Shown in the right hand while fishing; none on the hero screen.
    Template<> fishingRod;
    Ref<NavAgent> agent;
    /// Elsewhere the weapons are holstered.
    bool isInHeroScreen = false;
    std::shared_ptr<const ItemVisualsCollection> itemVisualsCollection;
    Ref<HeroVisuals> heroVisuals;
    SCENE_MEMBERS(LocalHeroView, Component, visualRoot, animator, gait, weaponModel, fishingRod, agent, isInHeroScreen,
                  itemVisualsCollection, heroVisuals)

    /// None for a model that is never moved, which faces as its parent does.
    std::optional<Quat> targetRotation;
    /// Toward the node that the hero works at; none once it moves.
    std::optional<Quat> workRotation;
    Vec3 velocity{0};
    bool isEmoting = false;
    /// The clip of the work under way; empty while not working.
    std::string_view workClip;
    /// In the hand while fishing.
    Ref<SceneObject> rod;
};

} // namespace tolvaris
