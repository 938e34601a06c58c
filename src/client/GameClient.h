/*
 * Presents the areas of the game as gateways that share a single connection. The accessors return
 * references into objects held by `areaClients`, so these are valid only while the client exists.
 * The order of the data members matters: they are initialised as declared, and `AddArea` already
 * uses the upper ones while the gateways are being set.
 */
#pragma once

#include "client/IGameClient.h"
#include "client/MainThreadDispatcher.h"
#include "core/Cancellation.h"

namespace tolvaris {

class HubClientBase;
class HubConnection;

/// The game client over one started hub connection, which it owns. Destroying it disposes it.
class GameClient final : public IGameClient {
public:
    /// `attached` ends with the client, after the connection has closed.
    GameClient(const SessionTokenDto& sessionToken, Ref<HubConnection> connection,
               MainThreadDispatcher mainThreadDispatcher, Subscriptions attached = {});
    ~GameClient() override;

    IHeroGateway& Hero() override { return hero; }
    IBlueprintsGateway& Blueprints() override { return blueprints; }
    IInventoryGateway& Inventory() override { return inventory; }
    IActivityGateway& Activity() override { return activity; }
    IServerGateway& Server() override { return server; }
    IChatGateway& Chat() override { return chat; }
    IGroupFightGateway& GroupFight() override { return groupFight; }
    IMovementGateway& Movement() override { return movement; }
    IUserGateway& User() override { return user; }
    IUtilsGateway& Utils() override { return utils; }
    ILeaderboardsGateway& Leaderboards() override { return leaderboards; }
    ISkillsGateway& Skills() override { return skills; }
    ICombatGateway& Combat() override { return combat; }
    IWalletGateway& Wallet() override { return wallet; }
    IGatherGateway& Gather() override { return gather; }
    IVendorGateway& Vendor() override { return vendor; }
    IQuestGateway& Quest() override { return quest; }
    IProgressionGateway& Progression() override { return progression; }
    IIdleGateway& Idle() override { return idle; }
    ILogsGateway& Logs() override { return logs; }
    IAreasGateway& Areas() override { return areas; }

    std::int64_t UserId() const override { return userId; }
    DateTime BlueprintTimestamp() const override { return blueprintTimestamp; }
    HubConnectionState ConnectionState() const override;

    Task<> DisposeAsync() override;
    void ConnectAgain() override;

private:
    // Defined in the source file, so it can be used only there.
    template <class Client>
    Client& AddArea();
    void OnConnectionStateChanged();
    void Dispose();

    // Taken from the first session; a token renewed for a reconnection does not change it.
    std::int64_t userId;
    DateTime blueprintTimestamp;
    // This and the members down to `areaClients` must stay above the gateways, or `AddArea` would
    // use them before they are constructed.
    Ref<HubConnection> connection;
    MainThreadDispatcher mainThreadDispatcher;
    // Only held, never cleared by `Dispose`, unlike `subscriptions`.
    Subscriptions attached;
    // Cancelled at the end of `Dispose`, and from then on serves as the mark of a disposed client.
    CancellationSource lifetime;
    Subscriptions subscriptions;

    /// Owns the gateways below.
    std::vector<Ref<HubClientBase>> areaClients;
    // `AddArea` fills these in the order declared here, which is also the order in which `Dispose`
    // goes through the area clients. A new gateway needs a reference here, an entry in the
    // constructor and an accessor.
    IHeroGateway& hero;
    IBlueprintsGateway& blueprints;
    IInventoryGateway& inventory;
    IActivityGateway& activity;
    IServerGateway& server;
    IChatGateway& chat;
    IGroupFightGateway& groupFight;
    IMovementGateway& movement;
    IUserGateway& user;
    IUtilsGateway& utils;
    ILeaderboardsGateway& leaderboards;
    ISkillsGateway& skills;
    ICombatGateway& combat;
    IWalletGateway& wallet;
    IGatherGateway& gather;
    IVendorGateway& vendor;
    IQuestGateway& quest;
    IProgressionGateway& progression;
    IIdleGateway& idle;
    ILogsGateway& logs;
    IAreasGateway& areas;
};

} // namespace tolvaris
