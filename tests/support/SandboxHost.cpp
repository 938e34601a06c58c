/*
 * Loads the starter world on first use and sets up a host that records calls from its start and
 * moves time on before it pumps the network.
 */
#include "tests/support/SandboxHost.h"

namespace tolvaris {

const BlueprintCollection& StarterWorld() {
    static const BlueprintCollection world = sandbox::LoadStarterWorld();
    return world;
}

SandboxHost::SandboxHost(const sandbox::SandboxOptions& options, const BlueprintCollection& gameData)
    : server(gameData, [this] { return Now(); }, options) {
    faults.StartRecording();
}

void SandboxHost::Advance(double seconds) {
    elapsedSeconds += seconds;
    network.Pump();
}

} // namespace tolvaris
