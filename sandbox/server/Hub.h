#pragma once

#include "net/Server.h"
#include "sandbox/Faults.h"
#include "sandbox/server/Accounts.h"
#include "sandbox/server/HubMethods.h"

#include <set>

namespace tolvaris::sandbox {

class HubSession;

/// The server's side of the SignalR hub protocol, for users whose token has been checked.
class Hub {
public:
    /// `accounts` remembers each user's hero.
    Hub(Realm& realm, Faults& faults, Accounts& accounts);

    HttpResponse Negotiate(bool wantsToken);
    /// Null for a connection id that was not negotiated. A client that skips the negotiation has none.
    std::unique_ptr<IPeerHandler> Accept(std::int64_t userId, const std::optional<std::string>& connectionId,
                                         IPeer& peer);

    /// Pings, drops silent clients and runs delayed calls.
    void Tick();

    /// The heroes whose players are connected.
    std::set<std::int64_t> PlayedHeroes() const;

private:
    friend class HubSession;

    void Deliver(const Push& push);
    /// A client hears of other heroes only from their movement, and nothing before its world has loaded, which it
    /// says by asking where its own hero is. Then it is shown where each hero of its zone is, and they where it is;
    /// later they hear of each other only as they move, so a crowd that stands still costs nothing.
    /// Gives the zone shown, or nothing for a hero that has no path yet.
    std::optional<std::int64_t> ShowZoneTo(HubSession& newcomer);

    Realm& realm;
    Faults& faults;
    Accounts& accounts;
    HubMethods methods{realm};
    /// In the order they connected. Each removes itself.
    std::vector<HubSession*> sessions;
    std::deque<std::string> negotiated;
    Subscription pushes;
};

} // namespace tolvaris::sandbox
