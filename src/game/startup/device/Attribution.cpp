/*
 * Keeps the tracking-permission and attribution objects alive across scene loads, answers the
 * permission request and creates the attribution client.
 */
#include "game/startup/device/Attribution.h"

#include "core/Log.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void ATTManager::OnCreated() {
    // The search also finds this object, but its own `isInstance` is still false, so only an
    // earlier manager matches.
    if (std::ranges::any_of(Scenes().FindAll<ATTManager>(Inactive::Include),
                            [](const auto& other) { return other->isInstance; }))
        return Object().Destroy();
    isInstance = true;
    Scenes().KeepAcrossUnloads(Object());
}

void ATTManager::OnATTComplete(int status) {
    // Set before the callback runs, so that ATTCompleted() is already true inside it.
    attCompleted = true;
    Log::Info("ATT Status: {} (Android - no ATT needed)", status);
    Log::Info("=== Android Identifiers ===");
    Log::Info("Use Google Play Services to get GAID");
    if (onATTCompleteCallback)
        onATTCompleteCallback();
}

void SingularManager::OnCreated() {
    Scenes().KeepAcrossUnloads(Object());
}

Ref<AttributionClient> SingularManager::InitializeSingular() {
    Log::Info("Singular initializing");
    return Instantiate(android, &Object());
}

} // namespace tolvaris
