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
    /// The program runs as a user who may read the folder but not change it.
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

    /// The user that a read-only disk runs the program as; it owns what it should be able to read.
    static constexpr uid_t readOnlyUser = 65534;

private:
    bool ReadSome(int milliseconds);

    pid_t pid = -1;
    int output = -1;
    std::string printed;
    std::size_t searched = 0;
};

} // namespace tolvaris
