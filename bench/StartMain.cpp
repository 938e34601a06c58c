// The game's start and memory against a bare window, in the same run: the real game program against the real sandbox
// program over sockets, and a program that only opens the same window and clears it. A probe loaded into both tells
// when the first frame is on the screen.

#include "core/Errors.h"
#include "core/Guid.h"
#include "core/ScopeGuard.h"
#include "core/Text.h"
#include "engine/platform/Preferences.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StarterWorld.h"
#include "tests/support/SandboxProcess.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace tolvaris {
namespace {

constexpr int startRuns = 7;
// Each wait for a line gets this limit anew, so it bounds neither a whole run nor a search through
// many lines.
constexpr double patienceSeconds = 60;
/// After the World's zone has loaded, the cover lifts and the first mobs and heroes arrive.
constexpr double settleSeconds = 6;

// Readings are compared across processes: the probe's number has a reading of this clock
// subtracted from it, so both must count nanoseconds from the same origin.
std::int64_t MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// A program started with the first-frame probe, whose output and report can be read.
class Child {
public:
    explicit Child(const std::vector<std::string>& arguments) {
        int report[2];
        int output[2];
        // The close-on-exec flag keeps the original descriptors out of the started program. It
        // inherits just the copies made by dup2, which do not carry the flag.
        if (pipe2(report, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
            throw InvalidOperationError("No pipe");
        // Taken before the fork, so that the measured time includes creating the process and
        // loading the program.
        startedAt = MonotonicNanoseconds();
        pid = fork();
        if (pid == 0) {
            // Output is redirected before descriptor 3 is claimed below, because that descriptor
            // may be one of these pipe ends.
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            // Calling dup2 on a descriptor and itself does nothing and would leave close-on-exec
            // set, so here the flag is cleared by hand.
            if (report[1] == 3)
                fcntl(3, F_SETFD, 0);
            else
                dup2(report[1], 3);
            // Set after the fork, so the bench's own environment stays as it was.
            setenv("LD_PRELOAD", TOLVARIS_FIRST_FRAME_PROBE, 1);
            setenv("TOLVARIS_FIRST_FRAME_FD", "3", 1);
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. Unlike exit, _exit does not flush the stdio buffers
            // or run the exit handlers copied from the parent.
            _exit(127);
        }
        // While the parent holds a write end, reading never reports the end of the file, and a
        // program that died would look like one that is slow.
        close(report[1]);
        close(output[1]);
        reportFd = report[0];
        outputFd = output[0];
    }

    ~Child() {
        // The check matters: kill with a pid of -1 would signal every process it may reach.
        // Waiting afterwards reaps the child, so it no longer runs beside the next measurement.
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(reportFd);
        close(outputFd);
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Milliseconds from the fork to the first frame.
    double WaitForFirstFrame() {
        // The report is a clock reading, not a duration: 5,250,000,000 against a start of
        // 5,000,000,000 gives 250 ms.
        const std::string line = ReadLine(reportFd, reportBuffer, "the first frame");
        return static_cast<double>(ParseNumber<std::int64_t>(line).value() - startedAt) / 1e6;
    }

    /// Reads the program's output until a line contains this.
    std::string WaitForOutput(std::string_view text) {
        // Lines without the text are discarded, and each one read restarts the time limit.
        for (;;)
            if (std::string line = ReadLine(outputFd, outputBuffer, text); line.find(text) != std::string::npos)
                return line;
    }

    /// The most of its resident memory over this time, in megabytes.
    double PeakResidentMb(double seconds) {
        // Samples about every 100 ms, so a shorter spike can be missed. Output that arrives
        // meanwhile is thrown away.
        double most = 0;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
             std::chrono::steady_clock::now() < end;) {
            Drain();
            most = std::max(most, ResidentMb());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return most;
    }

private:
    std::string ReadLine(int fd, std::string& buffer, std::string_view what) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
        for (;;) {
            // A read may bring several lines or part of one. What follows the newline stays in the
            // buffer for the next call.
            if (const auto newline = buffer.find('\n'); newline != std::string::npos) {
                std::string line = buffer.substr(0, newline);
                buffer.erase(0, newline + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd ready{.fd = fd, .events = POLLIN};
            // A negative timeout would make poll wait for ever, hence the check before it. Poll
            // itself returns 0 when time runs out and a negative number on failure.
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                throw InvalidOperationError(fmt::format("Waited in vain for {}", what));
            char bytes[4096];
            const auto count = read(fd, bytes, sizeof bytes);
            if (count <= 0)
                throw InvalidOperationError(fmt::format("The program ended before {}", what));
            buffer.append(bytes, static_cast<std::size_t>(count));
        }
    }

    /// Keeps a chatty program from blocking on a full pipe.
    void Drain() {
        pollfd ready{.fd = outputFd, .events = POLLIN};
        char bytes[4096];
        // The zero timeout makes poll return at once. After the program has ended, poll still
        // reports the pipe but read returns 0, which ends the loop.
        while (poll(&ready, 1, 0) > 0 && read(outputFd, bytes, sizeof bytes) > 0) {
        }
    }

    double ResidentMb() const {
        std::ifstream status(fmt::format("/proc/{}/status", pid));
        // For "VmRSS:  204800 kB", dropping six characters in front and three behind leaves 204800
        // after trimming, which is 200 MB. A program that has exited but is not yet reaped has no
        // such line, so the loop falls through to the error.
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:"))
                return ParseNumber<double>(Trim(line.substr(6, line.size() - 6 - 3))).value() / 1024;
        throw InvalidOperationError("The program has gone");
    }

    pid_t pid = -1;
    int reportFd = -1;
    int outputFd = -1;
    std::int64_t startedAt = 0;
    std::string reportBuffer;
    std::string outputBuffer;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    // With seven values this is index 3, the fourth smallest. An even count would give the upper
    // of the middle two, and the list must not be empty.
    return values[values.size() / 2];
}

/// A returning player's account on the server's disk and settings on the game's.
void PrepareReturningPlayer(const std::filesystem::path& saves, const std::filesystem::path& game) {
    const std::string customId = Guid::NewGuid().ToString();
    std::int64_t heroId = 0;
    {
        // The block ends this server before the separate server program is started on the same
        // folder.
        sandbox::SandboxServer server(sandbox::LoadStarterWorld(), &DateTime::FromSystemClock,
                                      {.dataFolder = saves.string()});
        heroId = server.controls.CreateHero(server.accounts.UserOf(customId), "Maren");
    }
    Preferences preferences((game / "preferences.txt").string());
    preferences.SetString("PlayFabCustomId", customId);
    preferences.SetString("AgreedToTermsOfService", DateTime::FromSystemClock().ToString());
    preferences.SetString("LastUsedHero", std::to_string(heroId));
    for (const char* sequence :
         {"FTUE_EquipItem", "FTUE_EquipSkill", "FTUE_UseQuestLocateButton", "FTUE_UseQuickIdle", "FTUE_UseWorldMap"})
        preferences.SetInt(sequence, 1);
    preferences.Save();
}

void Run() {
    const auto folder = std::filesystem::temp_directory_path() / ("tolvaris-bench-" + Guid::NewGuid().ToString());
    // Declared before the server process and therefore destroyed after it, so the folder outlasts
    // its user, also when something throws.
    const ScopeGuard removeFolder([&] { std::filesystem::remove_all(folder); });
    const auto saves = folder / "saves";
    const auto returning = folder / "returning";
    std::filesystem::create_directories(returning);
    PrepareReturningPlayer(saves, returning);

    const SandboxProcess server(TOLVARIS_SANDBOX_PROGRAM, saves.string());
    const std::string& address = server.Address();
    const auto game = [&](const std::filesystem::path& data) {
        return std::vector<std::string>{TOLVARIS_GAME_PROGRAM, "--server",   address,
                                        "--account-server",    address,      "--no-tls",
                                        "--data-dir",          data.string()};
    };

    std::vector<double> bareStarts;
    std::vector<double> gameStarts;
    for (int run = 0; run < startRuns; ++run) {
        // Each temporary child is killed at the end of its statement, so starts never overlap.
        // Alternating the two programs spreads a change in the machine's load over both series.
        bareStarts.push_back(Child({TOLVARIS_BARE_WINDOW_PROGRAM}).WaitForFirstFrame());
        // A new folder for each run means no start finds settings left by an earlier one.
        const auto fresh = folder / fmt::format("new-{}", run);
        gameStarts.push_back(Child(game(fresh)).WaitForFirstFrame());
    }
    const double bareStart = Median(bareStarts);
    const double gameStart = Median(gameStarts);

    double bareMb = 0;
    {
        Child bare({TOLVARIS_BARE_WINDOW_PROGRAM});
        bare.WaitForFirstFrame();
        bareMb = bare.PeakResidentMb(2);
    }
    double worldMb = 0;
    {
        Child player(game(returning));
        player.WaitForOutput("[time] zone load 1");
        worldMb = player.PeakResidentMb(settleSeconds);
    }

    fmt::print("start.bare_window_ms {:.1f}\nstart.first_frame_ms {:.1f}\nstart.over_bare_window {:.2f}\n", bareStart,
               gameStart, gameStart / bareStart);
    fmt::print("memory.bare_window_mb {:.1f}\nmemory.world_mb {:.1f}\nmemory.over_bare_window_mb {:.1f}\n", bareMb,
               worldMb, worldMb - bareMb);
}

} // namespace
} // namespace tolvaris

int main() {
    try {
        // Catching here guarantees that the stack unwinds, which kills the children and removes
        // the folder. The figures are printed at the end of the run, so a failed measurement
        // prints none.
        tolvaris::Run();
    } catch (const std::exception& error) {
        fmt::print(stderr, "bench-start: {}\n", error.what());
        return 1;
    }
}
