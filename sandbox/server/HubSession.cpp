/*
 * Speaks the hub protocol with one client. OnMessage splits frames into messages, and after the
 * handshake Receive runs each call through Perform and Answer, unless a fault changes or replaces
 * the reply. Tick drives what depends on time: delayed replies, zone changes, pings and the limit
 * on silence. The state only moves forward, towards Ended, and Send drops what comes outside Open.
 */
#include "sandbox/server/HubSession.h"

#include "json/JsonError.h"
#include "json/JsonWriter.h"
#include "protocol/HubCalls.h"

#include <algorithm>

namespace tolvaris::sandbox {
namespace {

/// `member` is "result" or "error", and `json` its value.
std::optional<std::string> Completion(JsonView invocation, std::string_view member, std::string_view json) {
    // Without an invocationId the client wants no answer. `json` goes in unescaped, so plain text
    // must be made a JSON string first.
    const JsonView id = invocation["invocationId"];
    if (id.IsNull())
        return std::nullopt;
    JsonWriter writer;
    writer.BeginObject().Key("type").Integer(static_cast<int>(HubMessageType::Completion));
    return writer.Key("invocationId").String(id.AsString()).Key(member).Raw(json).EndObject().Take();
}

} // namespace

HubSession::HubSession(Hub& hub, std::int64_t userId, IPeer& peer)
    : hub(hub), peer(peer), caller{userId, hub.accounts.LastHero(userId)}, lastSent(hub.realm.Now()),
      lastTick(lastSent) {
    hub.sessions.push_back(this);
}

HubSession::~HubSession() {
    std::erase(hub.sessions, this);
}

void HubSession::OnMessage(std::string_view frame, MessageKind) {
    silentSeconds = 0;
    try {
        framing.Feed(frame, [this](std::string_view text) {
            // Tested for every message, as one frame may carry the handshake and the first call
            // together, and a message may end the session before the rest is read.
            if (state == State::AwaitingHandshake)
                ShakeHands(document.Parse(text));
            else if (state == State::Open)
                Receive(text);
        });
    } catch (const std::exception& error) {
        Close(fmt::format("The message is malformed: {}", error.what()), true);
    }
}

void HubSession::ShakeHands(JsonView request) {
    if (request["protocol"].AsString() != "json" || request["version"].AsInt64() > 2)
        return Close("Only the JSON protocol is spoken here.", false);
    // Open has to be set first, as Send drops everything in the other states.
    state = State::Open;
    Send("{}");
}

void HubSession::Receive(std::string_view text) {
    const JsonView message = document.Parse(text);
    const std::int64_t type = message["type"].AsInt64();
    if (type == static_cast<int>(HubMessageType::Close)) {
        state = State::Ended;
        peer.Close();
    }
    if (type == static_cast<int>(HubMessageType::StreamInvocation))
        return Answer(Completion(message, "error", R"("No method of the sandbox streams.")"));
    if (type != static_cast<int>(HubMessageType::Invocation))
        return;
    // Nothing that a stock server could not read is carried out.
    if (const JsonView id = message["invocationId"]; !id.IsNull() && !id.IsString())
        throw JsonError("The invocation id is not a string.");

    const auto fault = hub.faults.Intercept(message["target"].AsString(), message["arguments"]);
    if (!fault)
        return Answer(Perform(message));
    switch (fault->kind) {
    case Fault::Kind::Refuse: {
        // The rules are not run. The reply is built now, so that the delayed action need not rely
        // on the parsed message.
        auto refusal = Completion(message, "result", HubMethods::Failure(fault->code, fault->message));
        if (fault->seconds <= 0)
            return Answer(std::move(refusal));
        return delayedCalls.Add(hub.realm.Now().AddSeconds(fault->seconds),
                                [this, refusal = std::move(refusal)] { Answer(refusal); });
    }
    case Fault::Kind::Delay:
        // The text is copied, as the action cannot count on the frame by then; the call is carried
        // out only when the delay is over.
        return delayedCalls.Add(hub.realm.Now().AddSeconds(fault->seconds),
                                [this, text = std::string(text)] { Answer(Perform(document.Parse(text))); });
    case Fault::Kind::Late:
        // The capture is evaluated here, so the call is carried out now and only its answer waits.
        return delayedCalls.Add(hub.realm.Now().AddSeconds(fault->seconds),
                                [this, completion = Perform(message)] { Answer(completion); });
    case Fault::Kind::Drop:
    case Fault::Kind::Hold: return;
    case Fault::Kind::Nonsense: return Answer(Completion(message, "result", fault->message));
    case Fault::Kind::Trickle:
        // Opens an array that Tick feeds with "1,". From here on Send drops its messages, which
        // would land inside that array.
        isTrickling = true;
        return peer.Send(R"({"type":3,"invocationId":")" + std::string(message["invocationId"].AsString()) +
                         R"(","result":[)");
    case Fault::Kind::Huge: {
        // Made in place: a copy of its own would weigh on the memory that the test measures.
        std::string frame =
            R"({"type":3,"invocationId":")" + std::string(message["invocationId"].AsString()) + R"(","result":")";
        // The 2 stands for the closing quote and brace. With 50 characters before the text and a
        // size of 1000, resize pads to 998, the closing makes 1000 and the separator 1001, which
        // the reserve covers.
        const std::size_t around = frame.size() + 2;
        frame.reserve(std::max(fault->size, around) + 1);
        frame.resize(std::max(fault->size, around) - 2, 'x');
        frame += "\"}";
        frame += hubSeparator;
        return peer.Send(std::move(frame));
    }
    // The call is carried out, but its answer is discarded and the client sees only the lost
    // connection.
    case Fault::Kind::CutAfter: Perform(message); return Cut();
    case Fault::Kind::Cut: return Cut();
    case Fault::Kind::Close: return Close(fault->message, false);
    }
}

std::optional<std::string> HubSession::Perform(JsonView invocation) {
    const std::string_view method = invocation["target"].AsString();
    try {
        const std::string response = hub.methods.Call(caller, method, invocation["arguments"]);
        // A client that reconnects does not name its hero again, and must go on hearing its zone.
        if (caller.heroId != 0)
            hub.accounts.RememberHero(caller.userId, caller.heroId);
        // Answer reads this after sending, so the client has its own hero's position before it is
        // shown the others.
        showsZoneAfterAnswer = method == HubCalls::Movement_GetHeroMovement.method;
        return Completion(invocation, "result", response);
    } catch (const std::exception& error) {
        return Completion(invocation, "error",
                          JsonValue(fmt::format("Failed to invoke '{}': {}", method, error.what())).ToString());
    }
}

void HubSession::Answer(const std::optional<std::string>& completion) {
    if (completion)
        Send(*completion);
    if (std::exchange(showsZoneAfterAnswer, false))
        zoneId = hub.ShowZoneTo(*this);
}

// Silence grows by at most one second a tick, and not at all when the clock goes back, so a
// ten-minute leap counts as one second. A first known zone is only recorded; a later, different
// one is shown to the client.
void HubSession::Tick() {
    const DateTime now = hub.realm.Now();
    // A leap of the clock is not the client's fault.
    silentSeconds += std::clamp((now - std::exchange(lastTick, now)).TotalSeconds(), 0.0, 1.0);
    delayedCalls.RunDue(now);
    // The absolute value keeps the interval going after the clock has been set back.
    if (isTrickling && std::abs((now - lastTrickled).TotalSeconds()) >= 2) {
        lastTrickled = now;
        peer.Send("1,");
    }
    // A hero without a path is nowhere yet.
    if (const auto hero = hub.realm.Heroes().find(caller.heroId);
        hero != hub.realm.Heroes().end() && !hero->second.movement.empty() && state == State::Open)
        if (const auto before = std::exchange(zoneId, hero->second.Zone()); before && *before != zoneId)
            hub.ShowZoneTo(*this);
    if (silentSeconds >= (state == State::Open ? hubSilenceSeconds : hubHandshakeSeconds))
        Close("The client has been silent for too long.", true);
    else if (std::abs((now - lastSent).TotalSeconds()) >= hubPingSeconds)
        Send(R"({"type":6})");
}

// Each message sent here moves lastSent, so a ping goes out only after a quiet spell.
void HubSession::Send(std::string message) {
    if (state == State::Open && !isTrickling) {
        lastSent = hub.realm.Now();
        peer.Send(std::move(message) + hubSeparator);
    }
}

void HubSession::Close(std::string_view error, bool allowReconnect) {
    if (state == State::Ended)
        return;
    // Until the handshake is done the client expects its answer, an object with just `error`, and
    // not a typed message. The form depends on the state, so it is chosen before Ended is set.
    JsonValue goodbye = JsonValue::Object({{"error", error}});
    if (state == State::Open)
        goodbye = JsonValue::Object(
            {{"type", static_cast<int>(HubMessageType::Close)}, {"error", error}, {"allowReconnect", allowReconnect}});
    state = State::Ended;
    // This goes straight to the peer, as Send would drop it now.
    peer.Send(goodbye.ToString() + hubSeparator);
    peer.Close();
}

void HubSession::Cut() {
    state = State::Ended;
    peer.Abort();
}

} // namespace tolvaris::sandbox
