#pragma once

#include "json/JsonDocument.h"
#include "net/HubFraming.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tolvaris {

/// Turns a JSON value into the record that its receiver expects. Runs on the network's thread.
using HubDecoder = std::function<std::shared_ptr<void>(JsonView)>;

/// The decoders of the calls and push handlers that wait, by number. Safe from any thread.
class HubDecoders {
public:
    struct Entry {
        std::uint64_t id;
        HubDecoder decode;
    };

    void AddCall(std::uint64_t id, HubDecoder decoder);
    void AddPush(std::uint64_t id, std::string target, HubDecoder decoder);
    void Remove(std::uint64_t id);

    /// Empty when no such call waits.
    HubDecoder FindCall(std::uint64_t id) const;
    std::vector<Entry> FindPushes(std::string_view target) const;

private:
    mutable std::mutex mutex;
    std::map<std::uint64_t, HubDecoder> calls;
    std::map<std::uint64_t, std::pair<std::string, HubDecoder>> pushes;
};

/// Something that the server said, fully decoded.
struct HubEvent {
    enum class Kind { Handshake, Push, Completion, Close };

    Kind kind;
    /// The call that is answered, or the handler that a push is for.
    std::uint64_t id = 0;
    std::shared_ptr<void> value;
    std::optional<std::string> error;
    bool allowReconnect = false;
};

/// Reads what the server sends over one connection, from the handshake's answer on.
class HubReader {
public:
    explicit HubReader(std::shared_ptr<const HubDecoders> decoders) : decoders(std::move(decoders)) {}

    /// An unreadable push is logged and dropped, and an unreadable reply becomes its call's error. Bytes that might
    /// have been any call's reply end the connection, with a `Close` that allows another.
    std::vector<HubEvent> Read(std::string_view frame);

    /// Counts every whole message, pings and unreadable ones included.
    std::uint64_t MessagesRead() const { return messagesRead; }

private:
    void ReadMessage(std::string_view text, std::vector<HubEvent>& events);
    void ReadPush(JsonView message, std::vector<HubEvent>& events) const;
    void ReadCompletion(JsonView message, std::vector<HubEvent>& events) const;

    std::shared_ptr<const HubDecoders> decoders;
    HubFraming framing;
    JsonDocument document;
    bool awaitsHandshake = true;
    std::uint64_t messagesRead = 0;
};

} // namespace tolvaris
