/*
 * Swaps the current zone scene for another while a cover hides the change. LoadZone waits for its
 * turn, raises the cover, unloads the old scene, loads and initializes the new one, runs the
 * callback and lifts the cover. The visibility flag lives here and not in the zone, so a choice
 * made between two zones applies to the next one.
 */
#include "game/world/zones/ZoneLoadingManager.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "engine/scene/SceneManager.h"
#include "game/state/IAnnouncements.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/world/zones/ZoneController.h"

namespace tolvaris {

ZoneLoadingManager::ZoneLoadingManager(SceneManager& scenes, const IBlueprintProvider& blueprintProvider,
                                       Ref<IZoneLoadingScreenView> loadingScreenView, IAnnouncements& announcements,
                                       IAnalyticsManager& analyticsManager)
    : scenes(scenes), blueprintProvider(blueprintProvider), loadingScreenView(std::move(loadingScreenView)),
      announcements(announcements), analyticsManager(analyticsManager) {}

Task<Ref<ZoneController>> ZoneLoadingManager::LoadZone(std::int64_t zoneId, ZoneLoadedCallback zoneLoadedCallback) {
    // Works like a queue ticket. With two loads requested and none ended, the second holds turn 1
    // and waits until the first raises loadsEnded from 0 to 1.
    const int turn = loadsRequested++;
    while (loadsEnded != turn)
        co_await NextFrame();
    // Ends the turn on every way out, exceptions included, as later loads would otherwise wait
    // forever. It is created after the wait so that it counts only a turn that has begun.
    const ScopeGuard inProgress([this] { ++loadsEnded; });

    const auto blueprint = blueprintProvider.Get(Id<ZoneBlueprint>{zoneId});
    // Read before the unload clears the controller. 0 stands for no previous zone.
    const std::int64_t previousZone = currentZoneController ? currentZoneController->ZoneId() : 0;
    // Without a current zone, at the start or after a load that left none, the cover appears at
    // once instead of fading in.
    if (currentZoneController) {
        announcements.AddAnnouncement({blueprint->name, "", AnnouncementMessageType::Neutral, Ease::OutCirc});
        co_await loadingScreenView->Show();
    } else {
        loadingScreenView->ShowInstant(*blueprint);
    }

    const double start = scenes.Clock().RealtimeSinceStartup();
    std::exception_ptr error;
    try {
        co_await UnloadCurrentZone();
        co_await LoadZoneScene(zoneId, blueprint);
        if (zoneLoadedCallback)
            zoneLoadedCallback(*currentZoneController);
    } catch (...) {
        // Kept for later because a catch block cannot contain co_await, and the cover must be
        // lifted first.
        error = std::current_exception();
    }
    // Measures the unload, the load and the callback, but not the fades or the delay below.
    const double seconds = scenes.Clock().RealtimeSinceStartup() - start;

    co_await Delay(0.3);
    co_await loadingScreenView->Hide();
    // Must come before the lines below, since a failed load may have left no controller to call.
    if (error)
        std::rethrow_exception(error);
    currentZoneController->OnZoneLoaded();
    Log::Info("[time] zone load {}: {:.2f} ms", zoneId, seconds * 1000);
    analyticsManager.TrackZoneLoaded(zoneId, previousZone, seconds);
    co_return currentZoneController;
}

Task<> ZoneLoadingManager::UnloadCurrentZone() {
    // The member is emptied before the first wait, so SetZoneVisible only records its value while
    // the old zone is going.
    if (const Ref<ZoneController> zone = std::exchange(currentZoneController, nullptr)) {
        co_await zone->UnloadZone();
        co_await scenes.UnloadAsync(zone->Object().GetScene());
    }
}

Task<> ZoneLoadingManager::LoadZoneScene(std::int64_t zoneId, BlueprintPtr<ZoneBlueprint> blueprint) {
    const Ref<Scene> scene = co_await scenes.LoadAsync(fmt::format("Zone_{}", zoneId));
    currentZoneController = scene->Find<ZoneController>(Inactive::Include);
    if (!currentZoneController) {
        // Nothing would refer to this scene after the throw, so it is unloaded here.
        scenes.Unload(*scene);
        throw InvalidOperationError(fmt::format("The scene {} has no ZoneController.", scene->Name()));
    }
    SetCurrentZoneAsActiveScene();
    // A mismatch is only logged, and the load goes on with the requested blueprint.
    if (currentZoneController->ZoneId() != blueprint->id.value)
        Log::Error("The loaded scene's zone id({}) does not match the zone blueprint ({})",
                   currentZoneController->ZoneId(), blueprint->id.value);
    co_await currentZoneController->Initialize(blueprint);
    // Picks up the latest SetZoneVisible value, including one set during the load.
    ApplyVisibility();
}

void ZoneLoadingManager::SetZoneVisible(bool visible) {
    // Acts only on a change: false to true shows the zone, true to true does nothing.
    if (std::exchange(isCurrentlyVisible, visible) != visible && currentZoneController)
        ApplyVisibility();
}

void ZoneLoadingManager::ApplyVisibility() {
    if (isCurrentlyVisible)
        currentZoneController->Show();
    else
        currentZoneController->Hide();
}

void ZoneLoadingManager::SetCurrentZoneAsActiveScene() {
    if (currentZoneController)
        scenes.SetActiveScene(*currentZoneController->Object().GetScene());
}

} // namespace tolvaris
