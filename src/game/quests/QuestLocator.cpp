/*
 * Leads the player from a quest to its places on the world map. The map is opened first if another
 * scene is showing, and then a single `FocusAreas` call gets everything to point at. A claimable
 * quest with a return object yields just that object's position; otherwise each unfinished
 * objective adds either a circle or a whole area.
 */
#include "game/quests/QuestLocator.h"

#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "game/quests/IMapPingManager.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/IQuestManager.h"
#include "game/ui/navigation/ISceneNavigation.h"

namespace tolvaris {
namespace {

constexpr float defaultRadius = 10;
constexpr double mapOpeningSeconds = 0.5;

MapPingPoint PointAt(const WorldObjectInstanceBlueprint& instance, float radius) {
    return {instance.areaId, ToKorvexVector(instance.position), radius};
}

// Only a radius or an instance id switches the override on; a position or area set without either
// of them has no effect.
bool HasLocateOverride(const QuestObjectiveBlueprint& objective) {
    return objective.locateOverrideRadius != 0 || objective.locateOverrideInstanceId != 0;
}

MapPingPoint LocateOverrideOf(const QuestObjectiveBlueprint& objective, const IBlueprintProvider& blueprintProvider) {
    // The default applies when just the instance is given: radius 0 with an instance id yields a
    // circle of radius 10 around that instance.
    const float radius = objective.locateOverrideRadius != 0 ? objective.locateOverrideRadius : defaultRadius;
    // An instance wins over the explicit position, which is used only when no instance is set.
    if (objective.locateOverrideInstanceId != 0)
        return PointAt(*blueprintProvider.Get(objective.locateOverrideInstanceId), radius);
    return {objective.locateOverrideAreaId != 0 ? objective.locateOverrideAreaId : objective.areaId,
            ToKorvexVector(objective.locateOverridePosition), radius};
}

} // namespace

// The raw pointers are used again after the wait, so what they point to must outlive the task. The
// quest is held by value for the same reason.
Task<> QuestLocator::HandleLocateQuestClicked(ISceneNavigation* sceneNavigation, const IQuestManager* questManager,
                                              const IBlueprintProvider* blueprintProvider,
                                              IMapPingManager* mapPingManager, ActiveQuestPtr activeQuest) {
    if (sceneNavigation->CurrentScene() != SceneName::WorldMap) {
        sceneNavigation->GoToScene(SceneName::WorldMap);
        co_await Delay(mapOpeningSeconds);
    }

    const auto returnInstance = activeQuest->Blueprint()->returnInstance;
    // Looked up after the wait, so the state is current. If the quest is no longer active, the
    // objectives of the one passed in are used.
    const ActiveQuestPtr current = questManager->FindActiveQuest(activeQuest->QuestId());
    if (returnInstance != 0 && current && current->IsClaimable()) {
        mapPingManager->FocusAreas({}, {PointAt(*blueprintProvider->Get(returnInstance), defaultRadius)});
        co_return;
    }

    std::vector<Id<AreaBlueprint>> areas;
    std::vector<MapPingPoint> points;
    for (const auto& objective : activeQuest->Progress()) {
        if (objective->IsDone())
            continue;
        const QuestObjectiveBlueprint& blueprint = *objective->ObjectiveBlueprint();
        if (HasLocateOverride(blueprint))
            points.push_back(LocateOverrideOf(blueprint, *blueprintProvider));
        else
            areas.push_back(blueprint.areaId);
    }
    mapPingManager->FocusAreas(areas, points);
}

} // namespace tolvaris
