#pragma once

#include "core/Task.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tolvaris {

class Preferences;
struct ServerInfoDto;

/// Decides from the server's information whether this client may play: at start-up, and before each refresh.
class ServerInfoGate {
public:
    /// Shows a message, and ends when the player has confirmed it.
    using ShowMessage = std::function<Task<>(std::string title, std::string message)>;

    enum class Verdict { Passed, UnsupportedVersion, Blocked };

    ServerInfoGate(Preferences& preferences, std::string_view version, std::string_view minorVersion)
        : preferences(preferences), clientVersion(ToLong(version, minorVersion)) {}

    /// A number that orders versions: "1.2.3" with "a" is 1020397. Anything malformed or too large is 0.
    static std::int64_t ToLong(std::string_view version, std::string_view minorVersion);
    /// A message is shown once, unless it holds a hyphen or access is blocked.
    bool ShouldSkipMessage(const ServerInfoDto& info) const;

    /// Shows "Unsupported version" or "Server Message" where that is due.
    Task<Verdict> Check(ServerInfoDto info, ShowMessage showMessage);

private:
    Preferences& preferences;
    std::int64_t clientVersion;
};

} // namespace tolvaris
