#pragma once

#include "client/Gateways.h"
#include "net/HubConnectionState.h"

namespace tolvaris {

/// The game server as a signed-in user sees it: one gateway a game area, over one connection that mends itself.
class IGameClient {
public:
    virtual ~IGameClient() = default;

    virtual IHeroGateway& Hero() = 0;
    virtual IBlueprintsGateway& Blueprints() = 0;
    virtual IInventoryGateway& Inventory() = 0;
    virtual IActivityGateway& Activity() = 0;
    virtual IServerGateway& Server() = 0;
    virtual IChatGateway& Chat() = 0;
    virtual IGroupFightGateway& GroupFight() = 0;
    virtual IMovementGateway& Movement() = 0;
    virtual IUserGateway& User() = 0;
    virtual IUtilsGateway& Utils() = 0;
    virtual ILeaderboardsGateway& Leaderboards() = 0;
    virtual ISkillsGateway& Skills() = 0;
    virtual ICombatGateway& Combat() = 0;
    virtual IWalletGateway& Wallet() = 0;
    virtual IGatherGateway& Gather() = 0;
    virtual IVendorGateway& Vendor() = 0;
    virtual IQuestGateway& Quest() = 0;
    virtual IProgressionGateway& Progression() = 0;
    virtual IIdleGateway& Idle() = 0;
    virtual ILogsGateway& Logs() = 0;
    virtual IAreasGateway& Areas() = 0;

    virtual std::int64_t UserId() const = 0;
    /// When the server's game data had last changed at sign-in.
    virtual DateTime BlueprintTimestamp() const = 0;
    virtual HubConnectionState ConnectionState() const = 0;

    /// Closes the connection for good: waiting requests fail, and no event is raised afterwards.
    virtual Task<> DisposeAsync() = 0;
    /// Connects anew once the server has closed the connection without leave to come back; a start that still needs
    /// the server cannot wait for leave that never comes.
    virtual void ConnectAgain() = 0;

    /// Carries the state at the time it is raised, so two in a row may carry the same one.
    Event<HubConnectionState> connectionStateChanged;
    /// Raised in pairs, once for each request that has to wait for the connection.
    Event<> pendingRequestStarted;
    Event<> pendingRequestEnded;
    /// A call had no answer within its deadline, and the server may have carried it out all the same. Carries its hub
    /// method.
    Event<std::string> requestTimedOut;
};

} // namespace tolvaris
