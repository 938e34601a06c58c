#pragma once

#include <string>
#include <thread>
#include <vector>

namespace tolvaris {

/// The sandbox server's own program, on a loopback port, for as long as this lives.
class SandboxProcess {
public:
    /// Waits until the server listens; `port` 0 picks a free one. Throws `InvalidOperationError`, with what the program
    /// printed, when it does not start.
    SandboxProcess(const std::string& program, const std::string& dataFolder, std::vector<std::string> options = {},
                   int port = 0);
    /// Stops the server with SIGTERM, unless Stop has.
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    /// HOST:PORT, as the game's options take it.
    const std::string& Address() const { return address; }
    int Port() const { return port; }
    int Pid() const { return pid; }
    /// What the program wrote to its output and its error stream before it listened, such as warnings about its saves.
    const std::string& Printed() const { return printed; }

    /// Sends `signal`, waits for the program to end and gives its wait status. Throws `InvalidOperationError` when it
    /// has already been stopped.
    int Stop(int signal);

private:
    int pid = -1;
    /// The program's output and error stream; after the greeting it is read and dropped, so that the log never fills
    /// it.
    int output = -1;
    std::thread drain;
    int port = 0;
    std::string address;
    std::string printed;
};

} // namespace tolvaris
