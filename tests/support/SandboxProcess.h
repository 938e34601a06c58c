#pragma once

#include <string>
#include <vector>

namespace tolvaris {

/// The sandbox server's own program, on a free loopback port, for as long as this lives.
class SandboxProcess {
public:
    /// Waits until the server listens. Throws `InvalidOperationError` when it does not start.
    SandboxProcess(const std::string& program, const std::string& dataFolder, std::vector<std::string> options = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    /// HOST:PORT, as the game's options take it.
    const std::string& Address() const { return address; }

private:
    void Stop();

    int pid = -1;
    std::string address;
};

} // namespace tolvaris
