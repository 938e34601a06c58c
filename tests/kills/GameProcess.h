#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvaris {

/// How the disk under a program's data folder behaves.
enum class Disk {
    Usual,
    /// Every write of a byte fails, as on a disk without room.
    Full,
    /// The program may read the folder but not change it: as another user when the tests run as the super-user,
    /// else by the folder's permissions (see `ReadOnlyFolder`).
    ReadOnly,
};

/// One of the real programs, with its output and error stream read line by line, killed at the end if still running.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, Disk disk = Disk::Usual);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The first line that holds `text`, or none when the program ends or stays silent about it for `seconds`.
    std::optional<std::string> WaitForLine(const std::string& text, double seconds);
    /// Everything the program has printed so far.
    const std::string& Printed() const { return printed; }
    /// Kills it at once, as the system does to an app that it needs the memory of.
    void Kill();

    /// The user that a read-only disk runs the program as, when the tests run as the super-user.
    static constexpr uid_t readOnlyUser = 65534;

private:
    bool ReadSome(int milliseconds);

    pid_t pid = -1;
    int output = -1;
    std::string printed;
    std::size_t searched = 0;
};

/// While it lives, the program of a read-only disk may read what lies under `folder` but neither add nor replace a
/// file.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void SetFolders(bool writable) const;

    std::string folder;
};

} // namespace tolvaris
