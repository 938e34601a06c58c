#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

#include <functional>

namespace tolvaris {

class SceneManager;
class ZoneController;

/// The cover over a change of zone.
class IZoneLoadingScreenView : public virtual RefCounted {
public:
    /// Appears at once, with the zone's title.
    virtual void ShowInstant(const ZoneBlueprint& blueprint) = 0;
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
};

/// Keeps the scene of one zone loaded, and swaps it for another behind a cover.
class ZoneLoadingManager final : public RefCounted {
public:
    using ZoneLoadedCallback = std::function<void(ZoneController&)>;

    ZoneLoadingManager(SceneManager& scenes, const IBlueprintProvider& blueprintProvider,
                       Ref<IZoneLoadingScreenView> loadingScreenView, IAnnouncements& announcements,
                       IAnalyticsManager& analyticsManager);

    /// Loads run one at a time, in the order of the calls. The callback runs once the zone is in place, before the
    /// cover lifts. A load that fails lifts the cover too.
    Task<Ref<ZoneController>> LoadZone(std::int64_t zoneId, ZoneLoadedCallback zoneLoadedCallback);
    void SetZoneVisible(bool visible);
    void SetCurrentZoneAsActiveScene();

private:
    Task<> UnloadCurrentZone();
    Task<> LoadZoneScene(std::int64_t zoneId, BlueprintPtr<ZoneBlueprint> blueprint);
    void ApplyVisibility();

    SceneManager& scenes;
    const IBlueprintProvider& blueprintProvider;
    Ref<IZoneLoadingScreenView> loadingScreenView;
    IAnnouncements& announcements;
    IAnalyticsManager& analyticsManager;

    int loadsRequested = 0;
    int loadsEnded = 0;
    Ref<ZoneController> currentZoneController;
    bool isCurrentlyVisible = false;
};

} // namespace tolvaris
