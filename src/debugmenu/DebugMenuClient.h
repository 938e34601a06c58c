#pragma once

#include "debugmenu/DebugMenuController.h"
#include "debugmenu/DebugMenuWebSocketClient.h"
#include "debugmenu/RunningInstance.h"

namespace tolvaris {

/// Lets a developer call functions of the running game from the remote debug-menu service: registers the game,
/// publishes its channels on every connection and routes their messages.
class DebugMenuClient final : public RefCounted {
public:
    DebugMenuClient(INetwork& network, std::string url, std::string token, DebugMenuMetadata metadata = {});
    ~DebugMenuClient() override;

    /// Registers with the service unless given an instance, then starts to connect and returns the instance in use.
    /// Fails when already running or when the registration does; nothing is retried.
    Task<RunningInstance> Run(CancellationToken cancellation = {}, std::optional<RunningInstance> runningInstance = {});
    /// Shuts the connection down. The channels stay, and `Run` may be called again.
    void Dispose();

    /// Keys ignore letter case. One that is taken, by a handler or an explicit schema, is an ArgumentError, which
    /// keeps the channels added before it.
    void RegisterController(const DebugMenuController& controller);
    /// Publishes a channel that has no handler. A key that is taken is an ArgumentError, and the schema is not added.
    void AddExplicitSchema(std::string channel, DebugMenuSchema::Channel schema);
    DebugMenuSchema::Api BuildApi() const;

    /// Dropped while there is no connection.
    void SendLog(std::string_view channel, std::string_view message, std::string_view type, std::string_view details,
                 std::int64_t timestamp);

private:
    Task<RunningInstance> RequestInstance(CancellationToken cancellation);
    void Connect(const RunningInstance& instance);
    void TryUpdateSchema();
    void OnReceivedJson(const std::string& channel, const JsonValue& payload);

    INetwork& network;
    std::string url;
    std::string token;
    DebugMenuMetadata metadata;
    /// By lower-case key. A handler keeps its address, since its method may register more.
    DebugMenuSchema::Map<std::unique_ptr<const DebugMenuChannelHandler>> handlers;
    DebugMenuSchema::Map<DebugMenuSchema::Channel> explicitSchemas;
    /// Present from the start of `Run` until it fails or the client is disposed.
    std::optional<CancellationSource> running;
    Ref<DebugMenuWebSocketClient> webSocketClient;
    Subscriptions subscriptions;
};

} // namespace tolvaris
