#pragma once

#include "sandbox/Controls.h"
#include "sandbox/Wanderers.h"
#include "sandbox/server/Accounts.h"
#include "sandbox/server/Agenda.h"
#include "sandbox/server/Hub.h"

namespace tolvaris::sandbox {

struct SandboxOptions {
    /// Where heroes are saved; empty for nowhere.
    std::string dataFolder;
    /// Decides every fight and every drop.
    std::int64_t seed = 1;
    bool hasWanderers = false;
};

/// A stand-in for the game server and the account service, on whichever transport serves it. It uses no scheduler
/// and no clock but the one it is given, so it lives on while a client in the same process restarts.
class SandboxServer final : public IServer {
public:
    SandboxServer(BlueprintCollection gameData, Clock clock, const SandboxOptions& options = {});

    void Serve(const HttpRequest& request, Reply reply) override;
    std::unique_ptr<IPeerHandler> Accept(const HttpRequest& request, IPeer& peer) override;
    void Tick() override;

    Realm realm;
    Controls controls{realm};
    Faults faults;
    Accounts accounts;
    Hub hub{realm, faults, accounts};

private:
    HttpResponse Answer(const HttpRequest& request);
    std::optional<std::int64_t> Authenticate(const HttpRequest& request) const;

    std::optional<Wanderers> wanderers;
    Agenda delayedRequests;
    /// The answers that a fault keeps back, so that their requests wait.
    std::vector<Reply> heldReplies;
};

} // namespace tolvaris::sandbox
