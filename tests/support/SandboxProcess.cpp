/*
 * Starts the server program as a child whose output and error stream share one pipe, and reads
 * that pipe until the greeting gives the address; a thread then drains it. Stopping sends a
 * signal, reaps the child, joins the thread and closes the pipe, in that order.
 */
#include "tests/support/SandboxProcess.h"

#include "core/Errors.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

namespace tolvaris {
namespace {

// Counts anew for each byte, not for the whole start, so a server that keeps printing may take
// longer than 30 s.
constexpr int patienceMilliseconds = 30'000;
constexpr std::string_view greeting = "listening on ";

/// A line without its end, or none when the stream ends or stays silent for too long.
std::optional<std::string> ReadLine(int stream) {
    std::string line;
    for (char byte = 0;;) {
        pollfd ready{.fd = stream, .events = POLLIN};
        if (poll(&ready, 1, patienceMilliseconds) <= 0 || read(stream, &byte, 1) != 1)
            return std::nullopt;
        if (byte == '\n')
            return line;
        line += byte;
    }
}

void Discard(int stream) {
    char buffer[4096];
    for (ssize_t size = 0; (size = read(stream, buffer, sizeof buffer)) > 0 || (size < 0 && errno == EINTR);) {
    }
}

} // namespace

SandboxProcess::SandboxProcess(const std::string& program, const std::string& dataFolder,
                               std::vector<std::string> options, int port) {
    int ends[2];
    // Close-on-exec keeps the pipe's original ends out of the program; the copies that dup2 makes
    // stay open across execv.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw InvalidOperationError("No pipe for the sandbox server");
    options.insert(options.begin(), {program, "--port", std::to_string(port), "--data-dir", dataFolder});
    std::vector<char*> argv;
    for (std::string& option : options)
        argv.push_back(option.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. The child's end of the pipe then closes, so the parent
        // meets the end of the stream and throws.
        _exit(127);
    }
    // If the parent kept this end open, its reads would never meet the end of the stream.
    close(ends[1]);
    output = ends[0];
    if (pid < 0) {
        close(output);
        throw InvalidOperationError("The sandbox server could not be started: " + program);
    }
    while (const auto line = ReadLine(output)) {
        if (line->starts_with(greeting)) {
            address = line->substr(greeting.size());
            // HOST:8080 gives 8080. Without a colon, `npos + 1` wraps to 0 and the whole address
            // is taken.
            const std::string_view digits = std::string_view(address).substr(address.rfind(':') + 1);
            std::from_chars(digits.data(), digits.data() + digits.size(), this->port);
            drain = std::thread(Discard, output);
            return;
        }
        printed += *line + '\n';
    }
    // A constructor that throws gets no destructor call, so the child is ended and reaped here.
    Stop(SIGKILL);
    throw InvalidOperationError(fmt::format("The sandbox server did not start: {}\n{}", program, printed));
}

SandboxProcess::~SandboxProcess() {
    if (pid > 0)
        Stop(SIGTERM);
}

int SandboxProcess::Stop(int signal) {
    if (pid <= 0)
        throw InvalidOperationError("The sandbox server has already stopped");
    kill(pid, signal);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // From here on a second Stop throws and the destructor does nothing.
    pid = -1;
    // The program's end closed the stream, so that the drain ends too.
    if (drain.joinable())
        drain.join();
    close(output);
    return status;
}

} // namespace tolvaris
