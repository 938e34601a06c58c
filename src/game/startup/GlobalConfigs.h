#pragma once

#include <boost/describe/enum.hpp>

#include <string>

namespace tolvaris {

enum class ServerEnvironment { Local, Development, Live };
BOOST_DESCRIBE_ENUM(ServerEnvironment, Local, Development, Live)

/// The build's settings. The command line may override where the servers are.
struct GlobalConfigs {
    /// Hosts with an optional port, without a scheme.
    std::string serverBaseUrl = "game.tolvaris.example";
    std::string accountServerBaseUrl = "accounts.tolvaris.example";
    std::string titleId = "TOLVARIS";
    bool useSecureConnection = true;
    /// A PEM file of authorities to trust beside the system's.
    std::string caFile;

    std::string version = "1.0.0";
    std::string minorVersion = "a";
    ServerEnvironment currentEnvironment = ServerEnvironment::Live;

    std::string ClientVersionWithMinor() const { return version + minorVersion; }
};

} // namespace tolvaris
