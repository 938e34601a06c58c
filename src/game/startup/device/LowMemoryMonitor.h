#pragma once

#include "engine/scene/Component.h"
#include "game/state/Forward.h"

namespace tolvaris {

/// Reports the device's low-memory signal and frees unused assets, each if the game's configuration says so.
class LowMemoryMonitor final : public Component {
public:
    void Initialize(const ClientState& state);

private:
    void OnCreated() override;
    void OnLowMemory();

    bool freeOnLowMemory = false;
    bool sendDiagnostics = false;
    double lastFree = -1000;
    const ClientState* clientState = nullptr;
};

} // namespace tolvaris
