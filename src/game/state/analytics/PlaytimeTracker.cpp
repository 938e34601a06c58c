#include "game/state/analytics/PlaytimeTracker.h"

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {

void PlaytimeTracker::OnCreated() {
    Scenes().KeepAcrossUnloads(Object());
    subscriptions += GetPlatform().pauseChanged.Subscribe([this] { Report(true); });
    // Closing a window is not preceded by a pause, as leaving the game on a phone is.
    subscriptions += GetPlatform().exiting.Subscribe([this] { Report(true); });
}

void PlaytimeTracker::OnUpdate() {
    if (UnscaledDeltaTime() >= backgroundTimeCap)
        return;
    playTime += UnscaledDeltaTime();
    Report(false);
}

void PlaytimeTracker::Report(bool forceSave) const {
    if (analyticsManager)
        analyticsManager->SetCurrentPlayTime(playTime, forceSave);
}

} // namespace tolvaris
