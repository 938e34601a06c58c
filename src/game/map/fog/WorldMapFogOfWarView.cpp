/*
 * Bakes the fog masks of the zones from the areas discovered so far, and plays new discoveries one
 * after another. `PerformZoneApplies` repeats `DoAreaReveal`, which passes each zone that has a
 * plane and data to `ApplyZone`; there at most one area of the zone leaves `zoneRevealQueue` and
 * starts to dissolve. `PeekAt` works beside that loop with the lookup and list that the loop was
 * last given, and changes neither the queue nor the revealed masks.
 */
#include "game/map/fog/WorldMapFogOfWarView.h"

#include "core/Errors.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/map/ZoneMapController.h"
#include "game/map/fog/FogOfWarPlane.h"
#include "game/map/fog/FoggedAreaName.h"
#include "game/map/fog/ZoneAreaSDFBaker.h"
#include "game/state/areas/IAreaLookup.h"

namespace tolvaris {
namespace {

constexpr double secondsBetweenReveals = 0.9;
/// The share of a reveal after which the fog has left its area's name.
constexpr float nameComesOutAt = 0.7f;

} // namespace

void WorldMapFogOfWarView::OnCreated() {
    fogOfWarPlanes = Object().GetComponentsInChildren<FogOfWarPlane>(Inactive::Include);
    for (const auto& plane : fogOfWarPlanes)
        plane->SetActive(true);
}

// Maps and names are looked for in the scenes again at each enabling, while the planes, gathered
// once, lie below this object.
void WorldMapFogOfWarView::OnEnabled() {
    zoneMapControllers = Scenes().FindAll<ZoneMapController>(Inactive::Include);
    areaNames = Scenes().FindAll<FoggedAreaName>(Inactive::Include);
}

Task<> WorldMapFogOfWarView::PerformZoneApplies(const IAreaLookup* areaLookup, const AreaIds* discoveredAreas) {
    cachedLookup = areaLookup;
    cachedDiscoveredAreas = discoveredAreas;
    // The running loop takes what has been queued since, with these arguments.
    if (isApplying)
        co_return;
    // Falls when the coroutine ends; if it stayed up, every later call would return above and no
    // reveal would play.
    const auto applying = ScopedFlag(isApplying);
    // Three queued areas of one zone start to dissolve at about 0, 0.9 and 1.8 seconds; the pass
    // at 2.7 finds the queue empty and ends the loop.
    while (!IsDestroyed() && DoAreaReveal(*cachedLookup, *cachedDiscoveredAreas))
        co_await Delay(secondsBetweenReveals);
}

void WorldMapFogOfWarView::ApplyZoneStuff() {
    // Makes the next pass bake even with an empty queue. A loop that is already running picks this
    // up.
    appliedOnce = false;
    if (cachedLookup)
        Ignore(PerformZoneApplies(cachedLookup, cachedDiscoveredAreas));
}

bool WorldMapFogOfWarView::DoAreaReveal(const IAreaLookup& areaLookup, const AreaIds& discoveredAreas) {
    // The first pass bakes even if nothing is queued, so that the fog shows what was found
    // earlier.
    if (std::exchange(appliedOnce, true) && zoneRevealQueue.empty())
        return false;

    const std::size_t queued = zoneRevealQueue.size();
    for (const auto& zoneMap : zoneMapControllers) {
        const std::int64_t zoneId = zoneMap->ZoneId();
        const auto plane = std::ranges::find(fogOfWarPlanes, zoneId, &FogOfWarPlane::ZoneId);
        const ZoneAreaData* const zone = areaLookup.GetZoneData(zoneId);
        if (plane == fogOfWarPlanes.end() || !zone)
            continue;
        try {
            ApplyZone(**plane, *zone, areaLookup.GetZoneAreas(zoneId), discoveredAreas);
        } catch (const ArgumentError& error) {
            // One broken outline keeps its own zone's fog as it was, and no other.
            Log::Error("The fog of zone {} was not baked: {}", zoneId, error.what());
        }
    }

    // No zone took an area in this pass, so none would in the next, and the loop would never end:
    // the rest is dropped. An id without an area, such as the presenter's 0, leaves the queue
    // here, after the areas that could be revealed.
    if (zoneRevealQueue.size() == queued)
        for (const std::int64_t areaId : std::exchange(zoneRevealQueue, {}))
            Log::Warning("Area {} not assigned any fog plane", areaId);

    // The fog is baked again only when an area is found, which is seldom: once no reveal waits, its shaders need not.
    if (zoneRevealQueue.empty())
        ReleaseBakingPrograms();
    return true;
}

void WorldMapFogOfWarView::ReleaseBakingPrograms() {
    if (!blitMaterial || !assembleMaterial)
        return;
    GraphicsDevice& device = Scenes().System<RenderSystem>().Device();
    device.ReleaseProgram(*blitMaterial);
    device.ReleaseProgram(*assembleMaterial);
}

void WorldMapFogOfWarView::PeekAt(std::span<const Id<AreaBlueprint>> areas) {
    if (!cachedLookup || !cachedDiscoveredAreas || !blitMaterial || !assembleMaterial)
        return;
    bool baked = false;
    for (const Id<AreaBlueprint> areaId : areas) {
        const AreaData* const area = cachedLookup->GetArea(areaId);
        // An area already discovered has no fog to thin.
        if (!area || !area->blueprint || cachedDiscoveredAreas->Contains(area->AreaId()))
            continue;
        const std::int64_t zoneId = area->blueprint->zoneId;
        const auto plane = std::ranges::find(fogOfWarPlanes, zoneId, &FogOfWarPlane::ZoneId);
        const ZoneAreaData* const zone = cachedLookup->GetZoneData(zoneId);
        const std::vector<const AreaData*> zoneAreas = cachedLookup->GetZoneAreas(zoneId);
        // Found by address, so the lookup must give the same object here as from `GetArea`. The
        // baker knows an area by its index in this list.
        const auto index = std::ranges::find(zoneAreas, area);
        if (plane == fogOfWarPlanes.end() || !zone || index == zoneAreas.end())
            continue;
        try {
            const ZoneAreaSDFBaker baker{Scenes().System<RenderSystem>().Device(), *blitMaterial, *assembleMaterial};
            (*plane)->Peek(baker.GetSpecificAreaTexture(zoneAreas, static_cast<std::size_t>(index - zoneAreas.begin()),
                                                        zone->ZoneBounds()),
                           peekSeconds);
            baked = true;
            // What the fog lets through is named as long as it does, as the areas already found are.
            for (const auto& name : areaNames)
                if (name->AreaId() == area->AreaId())
                    name->Peek(peekSeconds);
        } catch (const ArgumentError& error) {
            Log::Error("The fog over area {} cannot be thinned: {}", area->AreaId(), error.what());
        }
    }
    // While reveals wait, the loop still needs the programs, and releases them itself after its
    // last bake.
    if (baked && zoneRevealQueue.empty())
        ReleaseBakingPrograms();
}

void WorldMapFogOfWarView::ApplyZone(FogOfWarPlane& plane, const ZoneAreaData& zone,
                                     const std::vector<const AreaData*>& areas, const AreaIds& discoveredAreas) {
    // The areas under fog when this pass starts: those undiscovered, and those discovered but
    // still queued. If the first of three areas is long known and the other two are queued, this
    // holds 1 and 2, and 1 is revealed; in the next pass only 2 is left, and is revealed then.
    ZoneAreaSDFBaker::Indices excluded;
    std::optional<std::size_t> revealing;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const bool isDiscovered = discoveredAreas.Contains(areas[i]->AreaId());
        const auto inQueue = std::ranges::find(zoneRevealQueue, areas[i]->AreaId());
        if (isDiscovered && inQueue == zoneRevealQueue.end())
            continue;
        excluded.insert(i);
        // The first queued area in the zone's order is taken, not the one queued first.
        if (isDiscovered && !revealing) {
            revealing = i;
            // Leaves the queue before the baking, so that the queue shrinks even if an outline
            // makes the baker throw.
            zoneRevealQueue.erase(inQueue);
        }
    }

    const ZoneAreaSDFBaker baker{Scenes().System<RenderSystem>().Device(), *blitMaterial, *assembleMaterial};
    if (revealing) {
        auto reveal = baker.GetBakedTextureRevealing(areas, excluded, *revealing, zone.ZoneBounds());
        // `SetRevealMask` marks the plane as not revealing, so the active reveal, which starts the
        // progress at 0, has to be set after it.
        plane.SetRevealMask(std::move(reveal.preRevealTexture));
        plane.SetPostRevealMask(std::move(reveal.postRevealTexture));
        plane.SetActiveRevealTexture(std::move(reveal.revealAreaMask));
    } else {
        plane.SetRevealMask(baker.GetBakedTexture(areas, excluded, zone.ZoneBounds()));
    }
    // The area being revealed still counts as excluded, so a zone whose first area is just being
    // found needs the first test.
    plane.SetAnyRevealed(revealing || excluded.size() < areas.size());
    plane.ApplySettings();

    for (std::size_t i = 0; i < areas.size(); ++i)
        for (const auto& name : areaNames)
            if (name->AreaId() == areas[i]->AreaId()) {
                // Without a reveal the optional is empty and equals no index. A reveal of 1 second
                // brings the name out after 0.7, when the plane's eased progress is at 0.9; areas
                // still queued keep their names hidden.
                if (i == revealing)
                    name->RevealAfter(plane.RevealSeconds() * nameComesOutAt);
                else
                    name->SetHidden(excluded.contains(i));
            }
}

} // namespace tolvaris
