/*
 * Runs a program as a child process whose output and error stream share one pipe, and makes its
 * disk look full or read-only. The constructor prepares the child between fork and execv;
 * WaitForLine and Kill then collect the output through ReadSome into one growing buffer.
 * ReadOnlyFolder prepares the folder itself and has to exist before a child that relies on it
 * starts.
 */
#include "GameProcess.h"

#include "core/Errors.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

namespace tolvaris {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Disk disk) {
    int pipeEnds[2];
    // Close-on-exec drops both original ends in the program, while the copies that dup2 makes stay
    // open as its output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw InvalidOperationError("No pipe");
    pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The ignored signal, the size limit and the changed user all outlast execv. The limit
        // concerns files, so output through the pipe still works. The group has to change before
        // the user, since the right to do so goes with the super-user.
        if (disk == Disk::Full) {
            // A write beyond the limit fails with an error instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit nothing{0, 0};
            setrlimit(RLIMIT_FSIZE, &nothing);
        } else if (disk == Disk::ReadOnly && geteuid() == 0 &&
                   (setgid(readOnlyUser) != 0 || setuid(readOnlyUser) != 0)) {
            // The super-user may write anywhere; another user is kept out by the folders' own permissions.
            _exit(126);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. It leaves without running the exit handlers or flushing
        // the buffers copied from the parent.
        _exit(127);
    }
    // With the parent's copy open, the pipe would never report its end after the child has gone.
    close(pipeEnds[1]);
    output = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // Comes before the close, because Kill still reads what is left in the pipe.
    Kill();
    close(output);
}

void ChildProcess::Kill() {
    // A pid of -1 must not reach kill, which would take it as every process it may signal.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    while (ReadSome(0)) {
    }
}

bool ChildProcess::ReadSome(int milliseconds) {
    pollfd ready{.fd = output, .events = POLLIN};
    if (poll(&ready, 1, milliseconds) <= 0)
        return false;
    char bytes[8192];
    const ssize_t count = read(output, bytes, sizeof bytes);
    // Zero means that the writing ends are closed, so a false answer stands for silence as well as
    // for the end.
    if (count <= 0)
        return false;
    printed.append(bytes, static_cast<std::size_t>(count));
    return true;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (const std::size_t found = printed.find(text, searched); found != std::string::npos) {
            const std::size_t start = printed.rfind('\n', found);
            const std::size_t stop = printed.find('\n', found);
            // The next search starts behind this match, so waiting twice for the same text finds
            // two occurrences.
            searched = found + text.size();
            // On the first line start is npos, and the unsigned arithmetic wraps: a stop of 5
            // gives a length of 5. A line whose end has not arrived is answered as far as it goes.
            return printed.substr(start == std::string::npos ? 0 : start + 1,
                                  stop == std::string::npos ? std::string::npos : stop - start - 1);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0 || (!ReadSome(static_cast<int>(left)) && pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid)) {
            pid = -1;
            return std::nullopt;
        }
    }
}

ReadOnlyFolder::ReadOnlyFolder(std::string path) : folder(std::move(path)) {
    namespace fs = std::filesystem;
    // Permission bits do not hold back the super-user, so this case relies on the child running as
    // another user.
    if (geteuid() == 0) {
        // Its files become the other user's, to read; its folders stay the super-user's, closed to changes.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() &&
                chown(entry.path().c_str(), ChildProcess::readOnlyUser, ChildProcess::readOnlyUser) != 0)
                throw InvalidOperationError("Cannot hand over " + entry.path().string());
        for (fs::path above = folder; above.has_relative_path(); above = above.parent_path())
            fs::permissions(above, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    } else {
        SetFolders(false);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (geteuid() != 0)
        SetFolders(true);
}

void ReadOnlyFolder::SetFolders(bool writable) const {
    namespace fs = std::filesystem;
    const auto set = [writable](const fs::path& path) {
        fs::permissions(path, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
    };
    set(folder);
    // Adding, renaming or deleting a file needs write permission on its folder, so the files' own
    // bits can stay as they are.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_directory())
            set(entry.path());
}

} // namespace tolvaris
