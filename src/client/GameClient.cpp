/*
 * Creates the area clients over one shared connection and passes their request events on as the
 * client's own. Changes of the connection go through the dispatcher before
 * `connectionStateChanged` is raised. The token of `lifetime` links the parts: area clients
 * receive it, and queued notifications and `ConnectAgain` check it for disposal.
 */
#include "client/GameClient.h"

#include "client/AreaClients.h"

namespace tolvaris {

// Runs inside the constructor's initialiser list, so it may use only members declared before the
// gateways. The reference stays valid as `areaClients` grows, since the vector moves its `Ref`s
// and not the clients.
template <class Client>
Client& GameClient::AddArea() {
    const Ref<Client> client = MakeRef<Client>(HubClientContext{connection, mainThreadDispatcher, lifetime.Token()});
    subscriptions += client->pendingRequestStarted.ForwardTo(pendingRequestStarted);
    subscriptions += client->pendingRequestEnded.ForwardTo(pendingRequestEnded);
    subscriptions += client->requestTimedOut.ForwardTo(requestTimedOut);
    areaClients.push_back(client);
    return *client;
}

GameClient::GameClient(const SessionTokenDto& sessionToken, Ref<HubConnection> connection,
                       MainThreadDispatcher mainThreadDispatcher, Subscriptions attached)
    : userId(sessionToken.userId), blueprintTimestamp(sessionToken.blueprintTimestamp), connection(connection),
      mainThreadDispatcher(std::move(mainThreadDispatcher)), attached(std::move(attached)), hero(AddArea<HeroClient>()),
      blueprints(AddArea<BlueprintsClient>()), inventory(AddArea<InventoryClient>()),
      activity(AddArea<ActivityClient>()), server(AddArea<ServerClient>()), chat(AddArea<ChatClient>()),
      groupFight(AddArea<GroupFightClient>()), movement(AddArea<MovementClient>()), user(AddArea<UserClient>()),
      utils(AddArea<UtilsClient>()), leaderboards(AddArea<LeaderboardsClient>()), skills(AddArea<SkillsClient>()),
      combat(AddArea<CombatClient>()), wallet(AddArea<WalletClient>()), gather(AddArea<GatherClient>()),
      vendor(AddArea<VendorClient>()), quest(AddArea<QuestClient>()), progression(AddArea<ProgressionClient>()),
      idle(AddArea<IdleClient>()), logs(AddArea<LogsClient>()), areas(AddArea<AreasClient>()) {
    subscriptions += connection->reconnected.Subscribe(this, &GameClient::OnConnectionStateChanged);
    subscriptions += connection->reconnecting.Subscribe(this, &GameClient::OnConnectionStateChanged);
    subscriptions += connection->closed.Subscribe(this, &GameClient::OnConnectionStateChanged);
}

GameClient::~GameClient() {
    // Also runs after `DisposeAsync`, so the steps of `Dispose` must bear repeating.
    Dispose();
}

HubConnectionState GameClient::ConnectionState() const {
    return connection->State();
}

Task<> GameClient::DisposeAsync() {
    Dispose();
    return {};
}

void GameClient::ConnectAgain() {
    if (!lifetime.IsCancellationRequested())
        connection->ConnectAgain();
}

void GameClient::OnConnectionStateChanged() {
    // The callback may run after the client is destroyed, so it tests its own token before it
    // touches `this`. The state is read only then: if reconnecting and reconnected are both
    // queued, both may report the later state.
    mainThreadDispatcher([this, disposed = lifetime.Token()] {
        if (!disposed.IsCancellationRequested())
            connectionStateChanged.Raise(ConnectionState());
    });
}

void GameClient::Dispose() {
    // Cleared first, so that closing the connection below raises no state change from here.
    // `attached` is left alone and still hears the closing.
    subscriptions.Clear();
    for (const Ref<HubClientBase>& client : areaClients)
        client->Dispose();
    connection->Dispose();
    lifetime.Cancel();
}

} // namespace tolvaris
