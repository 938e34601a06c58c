#pragma once

#include "net/MemoryNetwork.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StarterWorld.h"

namespace tolvaris {

/// The starter world, read once a process. Copy it to change it.
const BlueprintCollection& StarterWorld();

/// The sandbox server on a virtual clock, behind an in-memory network that takes any host name. It needs no
/// scheduler, so applications may come and go while it lives. It records the calls that it receives.
class SandboxHost {
public:
    static DateTime StartTime() { return DateTime::FromCivil(2025, 6, 1, 12); }

    explicit SandboxHost(const sandbox::SandboxOptions& options = {},
                         const BlueprintCollection& gameData = StarterWorld());

    DateTime Now() const { return StartTime().AddSeconds(elapsedSeconds); }

    /// Moves the server's clock on, then lets calls and their answers travel. Call it once a frame, with
    /// the seconds of the client's frame.
    void Advance(double seconds);

private:
    double elapsedSeconds = 0;

public:
    sandbox::SandboxServer server;
    MemoryNetwork network{server};
    sandbox::Controls& controls = server.controls;
    sandbox::Faults& faults = server.faults;
};

} // namespace tolvaris
