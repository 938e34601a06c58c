/*
 * Connects the game to the debug-menu service and answers its calls. Run obtains an instance and
 * Connect opens a web socket to it; from then on an incoming JSON message goes to the handler
 * under its key, and a result goes back on the same channel. Channels may be added before or after
 * Run, since the schema is published after additions while connected and again from the
 * transport's callback. Dispose ends the connection but leaves the channels registered.
 */
#include "debugmenu/DebugMenuClient.h"

#include "core/Log.h"
#include "core/Text.h"
#include "json/Json.h"
#include "net/Deadline.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

constexpr std::string_view schemaChannel = "__internal/api";

// A linear search that compares keys exactly. The pointer leads into the map itself, so adding an
// entry may invalidate it.
template <class T>
const T* Find(const DebugMenuSchema::Map<T>& map, const std::string& key) {
    const auto entry = std::ranges::find(map, key, &std::pair<std::string, T>::first);
    return entry == map.end() ? nullptr : &entry->second;
}

[[noreturn]] void ThrowTaken(std::string_view key) {
    throw ArgumentError(fmt::format("The debug menu already has a channel {}.", key));
}

template <class T>
void AddUnique(DebugMenuSchema::Map<T>& map, std::string key, T value) {
    if (Find(map, key))
        ThrowTaken(key);
    map.emplace_back(std::move(key), std::move(value));
}

} // namespace

DebugMenuClient::DebugMenuClient(INetwork& network, std::string url, std::string token, DebugMenuMetadata metadata)
    : network(network), url(std::move(url)), token(std::move(token)), metadata(std::move(metadata)) {}

DebugMenuClient::~DebugMenuClient() {
    Dispose();
}

Task<RunningInstance> DebugMenuClient::Run(CancellationToken cancellation,
                                           std::optional<RunningInstance> runningInstance) {
    if (running)
        throw InvalidOperationError("DebugMenuClient is already running.");
    // Set before the first `co_await`, so a second call is refused while the request is still
    // under way. The copy shares its state with `running` and still shows a cancellation after
    // Dispose has emptied that member.
    const CancellationSource attempt = running.emplace();
    try {
        if (!runningInstance)
            runningInstance = co_await RequestInstance(cancellation);
        // The request watches the caller's token, not this attempt's. Without this check, a
        // Dispose during the request would be followed by a new connection.
        attempt.Token().ThrowIfCancellationRequested();
        Connect(*runningInstance);
    } catch (...) {
        // After a disposal, `running` may already belong to a later call.
        if (!attempt.IsCancellationRequested())
            running.reset();
        throw;
    }
    co_return *runningInstance;
}

void DebugMenuClient::Dispose() {
    // Each member is emptied before the call on its old value, so a repeated Dispose finds nothing
    // left to do.
    if (const auto attempt = std::exchange(running, std::nullopt))
        attempt->Cancel();
    // Cleared before the transport is disposed, so that events raised by its shutdown no longer
    // reach this client.
    subscriptions.Clear();
    if (const auto transport = std::exchange(webSocketClient, nullptr))
        transport->Dispose();
}

Task<RunningInstance> DebugMenuClient::RequestInstance(CancellationToken cancellation) {
    const auto request = JsonValue::Object({{"Token", token}, {"Metadata", MetadataToJson(metadata)}});
    Log::Info("Requesting instance");
    const HttpResponse response =
        co_await SendWithin(&network, HttpRequest::PostJson(url + "/api/instances", request.ToString()),
                            answerDeadlineSeconds, cancellation);

    // An error page may quote the request.
    Log::Info("Got instance {}", token.empty() ? response.body : ReplaceAll(response.body, token, "***"));
    // The answer is logged before its status is checked, so the log also holds the body of a
    // refusal.
    if (!response.IsSuccessful())
        throw NetworkError("The debug-menu service refused the instance: " + HttpStatusName(response.status));
    auto instance = Json::Deserialize<RunningInstance>(response.body);
    // Connect appends "/instance" to this address, so an empty one would give a bare path instead
    // of failing here with a clear error.
    if (instance.websocketUrl.empty())
        throw NetworkError("The debug-menu service named no WebsocketUrl.");
    co_return instance;
}

void DebugMenuClient::Connect(const RunningInstance& instance) {
    webSocketClient = MakeRef<DebugMenuWebSocketClient>(network, instance.websocketUrl + "/instance", token, metadata,
                                                        [this] { TryUpdateSchema(); });
    // Subscribing comes before Run, so that no early message or error is missed.
    subscriptions += webSocketClient->receivedJson.Subscribe(this, &DebugMenuClient::OnReceivedJson);
    subscriptions +=
        webSocketClient->errorOccurred.Subscribe([](const std::exception_ptr& error) { Log::Exception(error); });
    // The loop reports through `errorOccurred`; its own only failure is the cancellation of a disposal.
    (void)webSocketClient->Run();
}

void DebugMenuClient::RegisterController(const DebugMenuController& controller) {
    for (const DebugMenuChannelHandler& handler : controller.Handlers()) {
        std::string key = ToLower(handler.channel);
        // Refused here, a clash would otherwise fail every later publication of the schema.
        if (Find(explicitSchemas, key))
            ThrowTaken(key);
        // The handler is copied, so the controller itself need not outlive this call.
        AddUnique(handlers, std::move(key), std::make_unique<const DebugMenuChannelHandler>(handler));
    }
    // Published once, after the whole controller. If a taken key throws above, the channels
    // already added go out with the next publication.
    TryUpdateSchema();
}

void DebugMenuClient::AddExplicitSchema(std::string channel, DebugMenuSchema::Channel schema) {
    if (Find(handlers, channel))
        ThrowTaken(channel);
    AddUnique(explicitSchemas, std::move(channel), std::move(schema));
    TryUpdateSchema();
}

DebugMenuSchema::Api DebugMenuClient::BuildApi() const {
    DebugMenuSchema::Api api;
    // Handler keys were checked when they were added. The explicit schemas that follow go through
    // AddUnique, which throws if one repeats a key.
    for (const auto& [key, handler] : handlers)
        api.channels.emplace_back(key, handler->schema);
    for (const auto& [key, schema] : explicitSchemas)
        AddUnique(api.channels, key, schema);
    return api;
}

void DebugMenuClient::TryUpdateSchema() {
    // Nothing is lost by returning: the transport's callback comes here again, and the schema is
    // rebuilt in full each time.
    if (!webSocketClient || !webSocketClient->IsConnected())
        return;
    const std::string schema = BuildApi().ToJson();
    Log::Info("{}", schema);
    webSocketClient->SendBytes(schemaChannel, schema);
}

void DebugMenuClient::OnReceivedJson(const std::string& channel, const JsonValue& payload) {
    // Handlers are stored under lower-case keys, but the reply below uses the channel's name as it
    // arrived.
    const auto* handler = Find(handlers, ToLower(channel));
    if (!handler)
        return;
    // The called method may register more channels and so move the map's entries. `handler` must
    // not be used after this call, though the object it led to stays in place.
    const auto reply = (*handler)->HandleMessage(payload);
    if (!reply)
        return;
    const JsonValue& value = (*reply)["value"];
    Log::Info("Return value: {{ value = {} }}", value.Kind() == JsonKind::String ? value.AsString() : value.ToString());
    // The method may have disposed this client, so the transport is tested after the call.
    if (webSocketClient)
        webSocketClient->SendJson(channel, *reply);
}

void DebugMenuClient::SendLog(std::string_view channel, std::string_view message, std::string_view type,
                              std::string_view details, std::int64_t timestamp) {
    if (webSocketClient)
        webSocketClient->SendJson(
            channel,
            JsonValue::Object({{"message", message}, {"type", type}, {"details", details}, {"timestamp", timestamp}}));
}

} // namespace tolvaris
