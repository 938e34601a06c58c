#pragma once

#include "json/JsonDocument.h"
#include "net/HubFraming.h"
#include "net/Server.h"
#include "sandbox/server/Agenda.h"
#include "sandbox/server/Hub.h"

namespace tolvaris::sandbox {

/// One client's connection to the hub. Whatever the client sends can end only this connection.
class HubSession final : public IPeerHandler {
public:
    HubSession(Hub& hub, std::int64_t userId, IPeer& peer);
    ~HubSession() override;

    void OnMessage(std::string_view frame, MessageKind kind) override;
    void Tick();

    std::int64_t HeroId() const { return caller.heroId; }
    /// Takes a message without its separator, or several joined by it. Does nothing before the handshake.
    void Send(std::string message);
    void Close(std::string_view error, bool allowReconnect);

private:
    enum class State { AwaitingHandshake, Open, Ended };

    void ShakeHands(JsonView request);
    void Receive(std::string_view text);
    /// Gives the completion, or nothing when the client wants none.
    std::optional<std::string> Perform(JsonView invocation);
    void Answer(const std::optional<std::string>& completion);
    void Cut();

    Hub& hub;
    IPeer& peer;
    Caller caller;
    /// Set by a call that says that the client's world has loaded, so that its answer is followed by the zone.
    bool showsZoneAfterAnswer = false;
    /// Where the hero was at the last tick: one who changes zone meets its new neighbours as on arrival.
    std::optional<std::int64_t> zoneId;
    State state = State::AwaitingHandshake;
    HubFraming framing{maxRequestSize};
    JsonDocument document;
    Agenda delayedCalls;
    DateTime lastSent;
    DateTime lastTick;
    double silentSeconds = 0;
    /// Sends a byte of an answer that never ends, and nothing else, every 2 s.
    bool isTrickling = false;
    DateTime lastTrickled;
};

} // namespace tolvaris::sandbox
