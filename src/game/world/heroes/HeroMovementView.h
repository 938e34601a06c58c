#pragma once

#include "engine/scene/Component.h"
#include "game/world/heroes/HeroMovementPresenter.h"

#include <unordered_map>

namespace tolvaris {

class Camera;
class HeroSight;
class HeroView;
class HeroViewSpawnHelper;
class IWorldInteractionManager;
class WorldObjectInterfaceView;

/// A hero who leaves keeps its view, standing at the end of its last path. Heroes far out of sight leave their models
/// where they were until they may come into sight.
class HeroMovementView final : public Component, public IHeroMovementView {
public:
    /// Call it before anything else.
    void Initialize(const IServerTime& clock, IHeroPublicProfileProvider& profiles,
                    IWorldInteractionManager& interactions, IHeroActivityProvider& activities);

    void UpdateHeroMovement(std::int64_t heroId, std::vector<MovementSegment> segments) override;
    void UpdateCurrentZone(std::int64_t zoneId) override;
    SceneObject* TryGetTransform(std::int64_t heroId) const override;
    std::optional<HeroPosition> TryGetHeroPosition(std::int64_t heroId) const override;

    /// Puts the heroes whose models are left behind where they walked, if `camera` may see them now or, where
    /// `distance` is more than nothing, they stand within it of `centre`: for what reads their models before the
    /// heroes' own late update, as the hero's sightline does, reads them as though they had been moved in every frame.
    void LetGoFor(const Camera* camera, Vec3 centre, float distance);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    HeroView* FindView(std::int64_t heroId) const;
    Task<> CreateHeroView(std::int64_t heroId);

    std::shared_ptr<const HeroViewSpawnHelper> heroViewSpawner;
    Template<WorldObjectInterfaceView> namePlateTemplate;
    /// The parent of the name plates.
    Ref<SceneObject> canvasRoot;
    SCENE_MEMBERS(HeroMovementView, Component, heroViewSpawner, namePlateTemplate, canvasRoot)

    const IServerTime* serverTime = nullptr;
    IHeroPublicProfileProvider* heroPublicProfileProvider = nullptr;
    IHeroActivityProvider* heroActivityProvider = nullptr;
    IWorldInteractionManager* worldInteractionManager = nullptr;
    std::unordered_map<std::int64_t, Ref<HeroView>> heroViews;
    /// The latest path of each hero whose view waits for its profile.
    std::unordered_map<std::int64_t, std::vector<MovementSegment>> pendingHeroViews;
    std::int64_t currentZoneId = -1;
    std::shared_ptr<HeroSight> sight;
};

} // namespace tolvaris
