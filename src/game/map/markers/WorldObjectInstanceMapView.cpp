/*
 * Decides which quest icons and name a placed object's marker shows. The base class holds the
 * object and its quest subscriptions, and each change there, in visibility or in the current zone
 * ends in the subclass's Refresh, which works everything out anew from the quest manager.
 * Initialize must come first, since the other methods read the object and the manager it stores.
 */
#include "game/map/markers/WorldObjectInstanceMapView.h"

#include "domain/blueprints/QuestBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "engine/ui/Label.h"
#include "game/map/ZoneMapController.h"
#include "game/state/ClientState.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/quests/IQuestManager.h"

namespace tolvaris {

void WorldObjectWorldMapView::Initialize(BlueprintPtr<WorldObjectInstanceBlueprint> instance,
                                         BlueprintPtr<WorldObjectBlueprint> kind, const ClientState& clientState,
                                         bool visible) {
    worldObject = std::move(instance);
    blueprint = std::move(kind);
    questManager = clientState.questManager.get();
    // A repeated call would otherwise leave the earlier subscriptions in place, and each quest
    // change would refresh the marker several times.
    subscriptions.Clear();
    subscriptions += questManager->ActiveQuests().collectionChanged.Subscribe(this, &WorldObjectWorldMapView::Refresh);
    subscriptions += questManager->questBecameClaimable.Subscribe(this, &WorldObjectWorldMapView::Refresh);
    // A quest is offered again once its abandon has gone through.
    subscriptions += questManager->LeavingQuests().collectionChanged.Subscribe(this, &WorldObjectWorldMapView::Refresh);
    label->SetPlainText(blueprint->name);
    // This comes last because it runs Refresh, which reads all that was set above.
    SetVisible(visible);
}

void WorldObjectWorldMapView::SetVisible(bool visible) {
    isVisible = visible;
    Refresh();
}

void WorldObjectWorldMapView::UpdateCurrentZone(std::int64_t zoneId) {
    SetActive(zoneId == worldObject->zoneId);
    Refresh();
}

void WorldObjectWorldMapView::UpdatePosition(const ZoneMapController* zoneMapController) {
    const Vec3 position = ToKorvexVector(worldObject->position);
    Object().SetPosition(zoneMapController ? zoneMapController->GetWorldMapPosition(position) : position);
}

bool WorldObjectWorldMapView::HasAvailableQuests() const {
    // Offers are looked up by the kind of object, so two placed objects of one kind offer the same
    // quests. Returns go by the placed object instead.
    return !questManager->GetAvailableQuests(blueprint->id).empty();
}

void WorldObjectInstanceMapView::Refresh() {
    const bool takesQuest = isVisible && IsReturnObjective();
    const bool givesQuest =
        isVisible && blueprint->contentType == WorldObjectContentType::QuestGiver && HasAvailableQuests();
    // A quest to hand in wins over one to pick up, so the two icons never show together.
    questAvailableIcon->SetActive(givesQuest && !takesQuest);
    questReturnIcon->SetActive(takesQuest);
    label->SetActive(givesQuest || takesQuest);
}

bool WorldObjectInstanceMapView::IsReturnObjective() const {
    // An active quest counts only when it is claimable and ends at this very object; one that is
    // still in progress shows nothing.
    return std::ranges::any_of(questManager->ActiveQuests(), [this](const ActiveQuestPtr& quest) {
        return quest->Blueprint()->returnInstance == worldObject->id && quest->IsClaimable();
    });
}

// The label is left alone, so the name stays even with no quest on offer or while the object is
// not visible.
void QuestGiverWorldMapView::Refresh() {
    questAvailableIcon->SetActive(isVisible && HasAvailableQuests());
}

} // namespace tolvaris
