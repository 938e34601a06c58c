#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

#include <functional>
#include <memory>

namespace tolvaris {

class CrashMonitor;
class INetwork;
class IProgressBarView;
class ISceneNavigation;
class LoadingScreenPresenter;
class ServiceOwner;
struct GlobalConfigs;
struct PreloadedResources;

/// What the start-up sequence has made by the time a hero can be chosen.
struct SignedInServices {
    IGameClient& client;
    IServerTime& serverTime;
    LoadingScreenPresenter& loadingScreenPresenter;
    CrashMonitor& crashMonitor;
    IAnalyticsManager& analyticsManager;
    std::shared_ptr<const PreloadedResources> preloadedResources;
};

/// What the application gives the scenes that come before a session. It outlives them all.
struct StartupServices {
    const GlobalConfigs& configs;
    INetwork& network;
    ISceneNavigation& sceneNavigation;
    ClientState& clientState;
    /// Keeps what start-up makes for the rest of the process.
    ServiceOwner& owner;

    /// Loads and shows the overlay scene, and gives its loading cover.
    std::function<Task<LoadingScreenPresenter*>()> loadOverlay;
    /// Builds the session of the current hero and leaves the cover up. The progress bar may be null.
    std::function<Task<>(const SignedInServices&, IProgressBarView*)> loadSession;
};

} // namespace tolvaris
