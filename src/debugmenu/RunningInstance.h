#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace tolvaris {

/// A running game as the debug-menu service has registered it.
struct RunningInstance {
    std::string id;
    std::string deviceId;
    /// The base address of the service's WebSocket.
    std::string websocketUrl;
    int connectedViewers = 0;
    bool hasConnectedInstance = false;
    int applicationId = 0;
};
BOOST_DESCRIBE_STRUCT(RunningInstance, (),
                      (id, deviceId, websocketUrl, connectedViewers, hasConnectedInstance, applicationId))

} // namespace tolvaris
