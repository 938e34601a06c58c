/*
 * Keeps the list of connected sessions and passes the realm's pushes to those they concern.
 * Negotiate issues a key, Accept redeems it for a HubSession, and Tick drives each session from
 * then on. ShowZoneTo tells a session where the other heroes of its zone are.
 */
#include "sandbox/server/Hub.h"

#include "sandbox/rules/Heroes.h"
#include "sandbox/rules/Movement.h"
#include "sandbox/server/HubSession.h"

namespace tolvaris::sandbox {
namespace {

constexpr std::size_t mostOpenNegotiations = 256;
/// Well below what a client takes in one message.
constexpr std::size_t townMessageSize = std::size_t{64} << 10;

} // namespace

Hub::Hub(Realm& realm, Faults& faults, Accounts& accounts)
    : realm(realm), faults(faults), accounts(accounts), pushes(realm.pushed.Subscribe(this, &Hub::Deliver)) {}

// The key is what Accept looks for. With a token it travels as connectionToken, and connectionId
// is a fresh id that opens nothing; without one, connectionId is the key itself.
HttpResponse Hub::Negotiate(bool wantsToken) {
    if (negotiated.size() == mostOpenNegotiations)
        negotiated.pop_front();
    const std::string& key = negotiated.emplace_back(Guid::NewGuid().ToString());
    const JsonValue webSockets =
        JsonValue::Object({{"transport", "WebSockets"}, {"transferFormats", JsonValue::Array({"Text", "Binary"})}});
    JsonValue offer = JsonValue::Object({{"negotiateVersion", wantsToken ? 1 : 0},
                                         {"connectionId", wantsToken ? Guid::NewGuid().ToString() : key},
                                         {"availableTransports", JsonValue::Array({webSockets})}});
    if (wantsToken)
        offer.Set("connectionToken", key);
    return {200, offer.ToString()};
}

std::unique_ptr<IPeerHandler> Hub::Accept(std::int64_t userId, const std::optional<std::string>& connectionId,
                                          IPeer& peer) {
    // Erasing the key redeems it, so it opens one connection. A client that did not negotiate
    // passes no id and skips the test.
    if (connectionId && std::erase(negotiated, *connectionId) == 0)
        return nullptr;
    return std::make_unique<HubSession>(*this, userId, peer);
}

void Hub::Tick() {
    for (HubSession* session : sessions)
        session->Tick();
}

std::set<std::int64_t> Hub::PlayedHeroes() const {
    std::set<std::int64_t> heroes;
    for (const HubSession* session : sessions)
        if (session->HeroId() != 0)
            heroes.insert(session->HeroId());
    return heroes;
}

// Encoded when the first listener is found, then reused, so a push that reaches nobody costs no
// encoding. Without `reaches` it goes to every session, even one that has no hero yet.
void Hub::Deliver(const Push& push) {
    std::optional<std::string> message;
    for (HubSession* session : sessions) {
        if (push.reaches && (session->HeroId() == 0 || !push.reaches(realm.Find(session->HeroId()))))
            continue;
        if (!message)
            message = HubMethods::Encode(push);
        session->Send(*message);
    }
}

std::optional<std::int64_t> Hub::ShowZoneTo(HubSession& newcomer) {
    const HeroRecord& listener = realm.Find(newcomer.HeroId());
    if (listener.movement.empty())
        return std::nullopt;
    AnnounceMovement(realm, listener, false);
    const auto played = PlayedHeroes();
    // The heroes go a few dozen to a WebSocket message: one message each would make a crowded town thousands of
    // messages, to be written and read one by one before anything that is sent after them.
    std::string heroes;
    for (const auto& [id, hero] : realm.Heroes()) {
        // Heroes of the scripted user count as present without a connection; others need a session
        // that plays them.
        if (id == listener.id || (hero.userId != scriptedUser && !played.contains(id)) ||
            !IsSeenFrom(hero, listener.Zone()))
            continue;
        if (!heroes.empty())
            heroes += hubSeparator;
        heroes += HubMethods::Encode({GetHeroMovement(realm, hero)});
        // Tested after a hero is added, so a message may pass 65536 bytes by part of one hero. The
        // exchange leaves an empty string for the next batch.
        if (heroes.size() >= townMessageSize)
            newcomer.Send(std::exchange(heroes, {}));
    }
    if (!heroes.empty())
        newcomer.Send(std::move(heroes));
    return listener.Zone();
}

} // namespace tolvaris::sandbox
