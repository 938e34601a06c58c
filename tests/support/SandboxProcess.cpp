#include "tests/support/SandboxProcess.h"

#include "core/Errors.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvaris {
namespace {

constexpr int patienceMilliseconds = 30'000;
constexpr std::string_view greeting = "listening on ";

} // namespace

SandboxProcess::SandboxProcess(const std::string& program, const std::string& dataFolder,
                               std::vector<std::string> options) {
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        throw InvalidOperationError("No pipe for the sandbox server");
    options.insert(options.begin(), {program, "--port", "0", "--data-dir", dataFolder});
    std::vector<char*> argv;
    for (std::string& option : options)
        argv.push_back(option.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        // Only the greeting is read; the log would fill the pipe.
        dup2(output[1], STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    std::string line;
    for (char byte = 0; byte != '\n';) {
        pollfd ready{.fd = output[0], .events = POLLIN};
        if (poll(&ready, 1, patienceMilliseconds) <= 0 || read(output[0], &byte, 1) != 1)
            break;
        line += byte;
    }
    close(output[0]);
    if (!line.starts_with(greeting)) {
        Stop();
        throw InvalidOperationError("The sandbox server did not start: " + program);
    }
    address = line.substr(greeting.size(), line.size() - greeting.size() - 1);
}

SandboxProcess::~SandboxProcess() {
    Stop();
}

void SandboxProcess::Stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

} // namespace tolvaris
