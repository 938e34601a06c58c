/*
 * Reacts to the platform's low-memory signal by logging it and, as configured, tracking it and
 * unloading unused assets. Initialize must run first, as it reads the settings and subscribes.
 */
#include "game/startup/device/LowMemoryMonitor.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {
namespace {

constexpr double secondsBetweenFreeing = 30;

} // namespace

void LowMemoryMonitor::OnCreated() {
    Scenes().KeepAcrossUnloads(Object());
}

void LowMemoryMonitor::Initialize(const ClientState& state) {
    // Only the address is kept, so the state must stay alive for as long as reports can arrive.
    clientState = &state;
    // The config can switch a flag on but never off: one that is already set stays set.
    freeOnLowMemory |= state.blueprintProvider->GetConfig("memory.free_on_low")->GetValue(0, 0) == 1;
    sendDiagnostics |= state.blueprintProvider->GetConfig("memory.send_diagnostics")->GetValue(0, 0) == 1;
    subscriptions += GetPlatform().lowMemory.Subscribe(this, &LowMemoryMonitor::OnLowMemory);
}

void LowMemoryMonitor::OnLowMemory() {
    Log::Info("Low Memory Reported");
    if (sendDiagnostics)
        clientState->analyticsManager->TrackLowMemory();
    const double now = Clock().RealtimeSinceStartup();
    // After freeing at 100 s, a report at 130 s frees nothing, but one at 131 s does.
    if (freeOnLowMemory && now - lastFree > secondsBetweenFreeing) {
        Log::Info("Low Memory: UnloadUnusedAssets");
        lastFree = now;
        Scenes().GetAssets().UnloadUnused();
    }
}

} // namespace tolvaris
