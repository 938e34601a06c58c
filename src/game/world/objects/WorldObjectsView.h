#pragma once

#include "game/world/IWorldInteractionManager.h"
#include "game/world/objects/WorldObjectView.h"
#include "game/world/objects/WorldObjectsPresenter.h"

#include <map>

namespace tolvaris {

class ILocalHeroMovementView;
class WorldObjectInterfaceView;

/// Keeps a view and a name plate for each object of the zone, and the list of those that chase the hero.
class WorldObjectsView final : public Component, public IWorldObjectsView {
public:
    void Initialize(IWorldInteractionManager& interaction, IServerTime& serverTime, ClientState& clientState,
                    IWorldObjectViewManager& viewManager, const ILocalHeroMovementView& localHeroMovementView,
                    const LoadingScreenPresenter& loadingScreen);

    void RemoveObjectsNotInZone(const BlueprintList<WorldObjectInstanceBlueprint>& worldObjectsInZone) override;
    void UpdateCurrentZone(std::int64_t zoneId) override;
    void UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                           BlueprintPtr<WorldObjectBlueprint> blueprint) override;

private:
    struct Entry {
        Ref<WorldObjectView> view;
        Subscription aggroSubscription;
    };

    void OnDestroyed() override;
    /// Before the objects' turns: what the camera may see, and where the hero stands; then the strolls out of sight.
    void OnUpdate() override;
    /// After the camera has moved.
    void OnLateUpdate() override;
    /// Null for an object of another zone.
    WorldObjectView* FindView(std::int64_t instanceId) const;
    void OnVisibleStatusChanged(std::int64_t instanceId, bool visible, VisibilitySource source);
    void OnGatherStatusChanged(const ConsumedGatherLogEntry& entry);
    void OnAggroChanged(WorldObjectView* view, bool aggroed);

    Template<WorldObjectView> viewTemplate;
    Template<WorldObjectInterfaceView> namePlateTemplate;
    Ref<SceneObject> interfaceRoot;
    SCENE_MEMBERS(WorldObjectsView, Component, viewTemplate, namePlateTemplate, interfaceRoot)

    WorldObjectServices services;
    std::shared_ptr<WorldObjectWakeList> wakeList;
    std::shared_ptr<WorldObjectSight> sight;
    WeakRef<IWorldInteractionManager> interactionManager;
    std::map<std::int64_t, Entry> views;
    /// In the order in which they gave chase.
    std::vector<Ref<IInteractable>> aggroList;
};

} // namespace tolvaris
