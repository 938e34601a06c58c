/*
 * Turns frames from the server into events for the game's thread. Read has the framing cut out
 * messages, and ReadMessage sorts them by type, taking the first as the handshake's answer.
 * Results and pushes are decoded here with functions from HubDecoders, which the game's thread
 * fills while the network's thread looks them up, hence its lock. Errors become events or log
 * entries and do not leave Read.
 */
#include "net/HubReader.h"

#include "core/Log.h"
#include "core/Text.h"

namespace tolvaris {
namespace {

// Copies the text, as the event outlives the message it was read from.
std::optional<std::string> OptionalText(JsonView value) {
    if (value.IsNull())
        return std::nullopt;
    return std::string(value.AsString());
}

/// The call that a message answers, found without parsing it.
std::optional<std::uint64_t> ScanForCallId(std::string_view text) {
    // Matches only a key written without blanks around its colon: "invocationId":"12" gives 12.
    constexpr std::string_view key = R"("invocationId":")";
    const std::size_t start = text.find(key);
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start + key.size());
    return ParseNumber<std::int64_t>(text.substr(0, text.find('"')));
}

} // namespace

void HubDecoders::AddCall(std::uint64_t id, HubDecoder decoder) {
    const std::scoped_lock lock(mutex);
    calls[id] = std::move(decoder);
}

void HubDecoders::AddPush(std::uint64_t id, std::string target, HubDecoder decoder) {
    const std::scoped_lock lock(mutex);
    pushes[id] = {std::move(target), std::move(decoder)};
}

void HubDecoders::Remove(std::uint64_t id) {
    const std::scoped_lock lock(mutex);
    calls.erase(id);
    pushes.erase(id);
}

HubDecoder HubDecoders::FindCall(std::uint64_t id) const {
    const std::scoped_lock lock(mutex);
    const auto found = calls.find(id);
    // Returns a copy, so the decoder runs outside the lock and may be removed meanwhile.
    return found == calls.end() ? nullptr : found->second;
}

std::vector<HubDecoders::Entry> HubDecoders::FindPushes(std::string_view target) const {
    const std::scoped_lock lock(mutex);
    std::vector<Entry> found;
    // One target may have several subscriptions, and each gets an entry with its own id.
    for (const auto& [id, push] : pushes)
        if (push.first == target)
            found.push_back({id, push.second});
    return found;
}

std::vector<HubEvent> HubReader::Read(std::string_view frame) {
    std::vector<HubEvent> events;
    try {
        framing.Feed(frame, [&](std::string_view text) {
            // Counted before parsing, so pings and unreadable messages also show that the server
            // is alive.
            ++messagesRead;
            try {
                ReadMessage(text, events);
            } catch (const std::exception& error) {
                // An unreadable message costs as little as possible: with a call id only that call
                // fails, with a target only that push is lost. Anything else is thrown on and ends
                // the connection.
                if (const auto id = ScanForCallId(text))
                    events.push_back({.kind = HubEvent::Kind::Completion, .id = *id, .error = error.what()});
                else if (text.find(R"("target":)") != std::string_view::npos)
                    Log::Error("Dropped an unreadable push: {}", error.what());
                else
                    throw;
            }
        });
    } catch (const std::exception& error) {
        // Events read earlier from the same frame stay in the list ahead of this one, so they are
        // still delivered before the connection is given up.
        events.push_back({.kind = HubEvent::Kind::Close,
                          .error = fmt::format("The server's message is unreadable: {}", error.what()),
                          .allowReconnect = true});
    }
    return events;
}

void HubReader::ReadMessage(std::string_view text, std::vector<HubEvent>& events) {
    // The message stays in its frame while its records are read from it, so it is not copied.
    const JsonView message = document.ParseInPlace(text);
    // The flag falls with the first message, whatever it holds. A handshake answer has no type, so
    // {} means success, while a message with a type is an error.
    if (std::exchange(awaitsHandshake, false)) {
        events.push_back({.kind = HubEvent::Kind::Handshake,
                          .error = message["type"].Exists() ? "The server did not answer the handshake."
                                                            : OptionalText(message["error"])});
        return;
    }
    // A type without a branch below, such as a ping, gives no event.
    const auto isOfType = [type = message["type"].AsInt64()](HubMessageType candidate) {
        return type == static_cast<int>(candidate);
    };
    if (isOfType(HubMessageType::Invocation)) {
        ReadPush(message, events);
    } else if (isOfType(HubMessageType::Completion)) {
        ReadCompletion(message, events);
    } else if (isOfType(HubMessageType::Close)) {
        const JsonView allowReconnect = message["allowReconnect"];
        // Without the field, the server's close counts as final, and the connection does not
        // reconnect by itself.
        events.push_back({.kind = HubEvent::Kind::Close,
                          .error = OptionalText(message["error"]),
                          .allowReconnect = !allowReconnect.IsNull() && allowReconnect.AsBool()});
    }
}

void HubReader::ReadPush(JsonView message, std::vector<HubEvent>& events) const {
    const std::string_view target = message["target"].AsString();
    // Every subscription decodes the argument for itself, so one that fails loses only its own
    // event.
    for (const auto& [id, decode] : decoders->FindPushes(target)) {
        try {
            events.push_back({.kind = HubEvent::Kind::Push, .id = id, .value = decode(message["arguments"][0])});
        } catch (const std::exception& error) {
            Log::Error("Dropped an unreadable push {}: {}", target, error.what());
        }
    }
}

void HubReader::ReadCompletion(JsonView message, std::vector<HubEvent>& events) const {
    const auto id = ParseNumber<std::int64_t>(message["invocationId"].AsString());
    const HubDecoder decode = id ? decoders->FindCall(*id) : nullptr;
    // The call is already over, by timeout or cancellation for example, and nobody waits for the
    // answer.
    if (!decode)
        return;
    HubEvent event{.kind = HubEvent::Kind::Completion, .id = static_cast<std::uint64_t>(*id)};
    try {
        event.error = OptionalText(message["error"]);
        // An error from the server takes precedence, and the result is then not decoded.
        if (!event.error)
            event.value = decode(message["result"]);
    } catch (const std::exception& error) {
        // A result that cannot be decoded fails its call at once instead of leaving it to wait for
        // the deadline.
        event.error = error.what();
    }
    events.push_back(std::move(event));
}

} // namespace tolvaris
