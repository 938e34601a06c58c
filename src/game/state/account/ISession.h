#pragma once

#include <string>

namespace tolvaris {

/// A player who is signed in to the account service.
class ISession {
public:
    virtual ~ISession() = default;

    virtual const std::string& ExternalUserId() const = 0;
    /// A secret: the game server takes it as proof of who the player is.
    virtual const std::string& SessionTicket() const = 0;
};

} // namespace tolvaris
