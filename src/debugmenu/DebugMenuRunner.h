#pragma once

#include "debugmenu/DebugMenuClient.h"
#include "engine/scene/Component.h"

namespace tolvaris {

/// Where the debug-menu service is. The token is a secret, so it is never part of a scene or of the build.
struct DebugMenuSettings {
    std::string url;
    std::string token;

    /// From TOLVARIS_DEBUG_MENU_URL and TOLVARIS_DEBUG_MENU_TOKEN.
    static DebugMenuSettings FromEnvironment();
};

/// Keeps a debug-menu client running for as long as its object lives. Without a token it stays off.
class DebugMenuRunner final : public Component {
public:
    DebugMenuRunner(INetwork& network, DebugMenuSettings settings) : network(network), settings(std::move(settings)) {}

    /// Null before the first frame, after destruction and while the runner is off.
    DebugMenuClient* Client() const { return debugMenuClient; }

private:
    void OnStarted() override;
    void OnDestroyed() override;
    Task<> Start();

    INetwork& network;
    DebugMenuSettings settings;
    Ref<DebugMenuClient> debugMenuClient;
};

} // namespace tolvaris
