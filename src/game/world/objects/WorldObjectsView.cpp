/*
 * Owns the views of the zone's objects, keyed by instance id, and routes state changes to them.
 * Initialize must come first, because it builds the services that UpdateWorldObject reads and
 * hands to each view. Status events from the world object state find their view by id and are
 * dropped when there is none. Aggro events travel the other way, from a view into the chase list
 * and on to the interaction manager. That manager is held weakly, so it is locked before each use
 * and skipped once it is gone.
 */
#include "game/world/objects/WorldObjectsView.h"

#include "core/Enum.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "engine/render/Camera.h"
#include "game/state/ClientState.h"
#include "game/state/time/IServerTime.h"
#include "game/world/heroes/LocalHeroMovementPresenter.h"
#include "game/world/hud/WorldObjectInterfaceView.h"
#include "game/world/objects/WorldObjectSight.h"
#include "game/world/objects/WorldObjectWakeList.h"

#include <unordered_set>

namespace tolvaris {

void WorldObjectsView::Initialize(IWorldInteractionManager& interaction, IServerTime& serverTime,
                                  ClientState& clientState, IWorldObjectViewManager& viewManager,
                                  const ILocalHeroMovementView& localHeroMovementView,
                                  const LoadingScreenPresenter& loadingScreen) {
    interactionManager = &interaction;
    // The views keep the list they were given.
    if (!wakeList) {
        // A second Initialize must not replace the list, since the services hand it to the views
        // as a bare pointer that would then dangle.
        wakeList = std::make_shared<WorldObjectWakeList>(Scenes());
        Ignore(WorldObjectWakeList::WakeEachFrame(wakeList, &serverTime, &Clock()));
    }
    if (!sight)
        sight = std::make_shared<WorldObjectSight>();
    // Filled only after the wake list and the sight exist, as both are copied in here.
    services = {&serverTime,    &clientState, &viewManager, &loadingScreen, &localHeroMovementView.HeroTransform(),
                wakeList.get(), sight};
    const WorldObjectStateManager& states = *clientState.worldObjectStateManager;
    subscriptions += states.visibleStatusChanged.Subscribe(this, &WorldObjectsView::OnVisibleStatusChanged);
    subscriptions += states.gatherStatusChanged.Subscribe(this, &WorldObjectsView::OnGatherStatusChanged);
}

void WorldObjectsView::OnDestroyed() {
    // Both are closed before the views go. Each is held by shared pointer, so another holder may
    // keep it alive after this component.
    if (sight)
        sight->Close();
    if (wakeList)
        wakeList->Close();
    views.clear();
    aggroList.clear();
}

void WorldObjectsView::OnUpdate() {
    // No sight exists until Initialize has run.
    if (!sight)
        return;
    // The sight is given no hero position while there is no hero transform.
    sight->Look(Camera::Main(Scenes()),
                services.localHero ? std::optional(services.localHero->Position()) : std::nullopt);
    if (services.serverTime)
        sight->WalkStrolls(services.serverTime->UtcNow(), DeltaTime());
}

void WorldObjectsView::OnLateUpdate() {
    if (sight)
        sight->LetGoInSight(Camera::Main(Scenes()));
}

WorldObjectView* WorldObjectsView::FindView(std::int64_t instanceId) const {
    const auto found = views.find(instanceId);
    return found == views.end() ? nullptr : found->second.view.Get();
}

void WorldObjectsView::UpdateWorldObject(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                         BlueprintPtr<WorldObjectBlueprint> blueprint) {
    const WorldObjectStateManager& states = *services.clientState->worldObjectStateManager;
    const bool isVisible = states.IsVisible(worldObject->id);
    // A known object is only given its new records. Going on would create a second view and name
    // plate and register it twice.
    if (WorldObjectView* const existing = FindView(worldObject->id)) {
        existing->Initialize(worldObject, blueprint, services, isVisible);
        return;
    }

    const Ref<WorldObjectView> view = Instantiate(viewTemplate, &Object());
    // Stored and subscribed before Initialize, so an aggro change raised during it is heard and
    // FindView can already find the view.
    views[worldObject->id] = {view, view->aggroChanged.Subscribe(this, &WorldObjectsView::OnAggroChanged)};
    view->Initialize(worldObject, blueprint, services, isVisible);
    // The change event tells only of later changes, so the state already in the log is applied by
    // hand.
    view->UpdateGatherStatus(states.GetGatherLogEntry(worldObject->id));

    const Ref<WorldObjectInterfaceView> plate = Instantiate(namePlateTemplate, interfaceRoot);
    plate->Object().SetName(fmt::format("WorldObjectInterface {} {}-{} {} {}", worldObject->id, worldObject->zoneId,
                                        worldObject->areaId, EnumName(blueprint->contentType), blueprint->name));
    view->AttachInterface(plate);
    if (const auto interaction = interactionManager.Lock())
        interaction->RegisterInteractable(view);
}

void WorldObjectsView::RemoveObjectsNotInZone(const BlueprintList<WorldObjectInstanceBlueprint>& worldObjectsInZone) {
    // With views 1, 2, 3 and 4 and a zone that lists 2, 3 and 4, only view 1 is unregistered,
    // destroyed and erased. An empty list removes every view.
    std::unordered_set<std::int64_t> kept;
    for (const auto& instance : worldObjectsInZone)
        kept.insert(instance->id);

    const auto interaction = interactionManager.Lock();
    for (const auto& [id, entry] : views) {
        if (kept.contains(id))
            continue;
        if (interaction)
            interaction->UnregisterInteractable(entry.view);
        entry.view->Object().Destroy();
    }
    // Erased after the loop, because erasing inside it would invalidate its iterator. Dropping the
    // entry also drops its aggro subscription.
    std::erase_if(views, [&](const auto& idAndEntry) { return !kept.contains(idAndEntry.first); });
}

void WorldObjectsView::UpdateCurrentZone(std::int64_t zoneId) {
    for (const auto& [id, entry] : views)
        entry.view->UpdateCurrentZone(zoneId);
}

void WorldObjectsView::OnVisibleStatusChanged(std::int64_t instanceId, bool visible, VisibilitySource source) {
    if (WorldObjectView* const view = FindView(instanceId))
        view->SetVisible(visible, source);
}

void WorldObjectsView::OnGatherStatusChanged(const ConsumedGatherLogEntry& entry) {
    if (WorldObjectView* const view = FindView(entry.worldObjectId))
        view->UpdateGatherStatus(entry);
}

void WorldObjectsView::OnAggroChanged(WorldObjectView* view, bool aggroed) {
    // The list holds interactables, so the view is converted first and the search compares
    // pointers of the same type.
    IInteractable* const mob = view;
    const auto listed = std::ranges::find(aggroList, mob, &Ref<IInteractable>::Get);
    // Returns when the list already agrees: aggroed and listed, or calm and not listed. This keeps
    // a mob from being listed twice and keeps erase from getting the end iterator.
    if (aggroed == (listed != aggroList.end()))
        return;
    if (aggroed)
        aggroList.emplace_back(mob);
    else
        aggroList.erase(listed);
    // Sends the whole list after each real change, not just the difference.
    if (const auto interaction = interactionManager.Lock())
        interaction->UpdateAggroedMobs(aggroList);
}

} // namespace tolvaris
