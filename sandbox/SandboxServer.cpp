/*
 * Answers HTTP requests and accepts socket peers for one shared `realm`. `Serve` first asks
 * `faults` whether to disturb a request; if not, it replies with what `Answer` routes by path to
 * `accounts` or `hub`. Replies that a fault postpones wait in `delayedRequests` until `Tick` runs
 * them, so the owner has to keep calling `Tick`. The negotiation and `Accept` share `Authenticate`
 * and thus take the same tokens.
 */
#include "sandbox/SandboxServer.h"

#include "core/Log.h"
#include "json/JsonDocument.h"
#include "net/Url.h"
#include "sandbox/StarterWorld.h"
#include "sandbox/rules/Groups.h"
#include "sandbox/rules/Heroes.h"
#include "sandbox/rules/Movement.h"

namespace tolvaris::sandbox {
namespace {

/// Null for a body that is not JSON.
JsonView BodyOf(const HttpRequest& request, JsonDocument& document) try {
    // An empty body gives a null view without being parsed.
    return request.body.empty() ? JsonView() : document.Parse(request.body);
} catch (const JsonError&) {
    return {};
}

std::optional<Url> TargetOf(const HttpRequest& request) try {
    return Url::ParseTarget(request.url);
} catch (const NetworkError&) {
    return std::nullopt;
}

} // namespace

SandboxServer::SandboxServer(BlueprintCollection gameData, Clock clock, const SandboxOptions& options)
    : realm(std::move(gameData), std::move(clock), options.seed), accounts(realm, SaveFolder(options.dataFolder)) {
    realm.areas = StarterAreas();
    if (options.hasWanderers)
        wanderers.emplace(realm);
}

void SandboxServer::Serve(const HttpRequest& request, Reply reply) {
    // A malformed address is turned away before `faults` needs its path.
    const auto target = TargetOf(request);
    if (!target)
        return reply(Accounts::Failure(400, "The address is malformed."));

    JsonDocument document;
    const auto fault = faults.Intercept(target->path, BodyOf(request, document), &request);
    // The kinds differ in when the request takes effect. With 5 seconds, `Delay` runs `Answer` in
    // the first tick after that time, while `Late` runs it at once and holds back only the
    // finished reply. `CutAfter` runs it and never replies, and the last three kinds keep the
    // reply without running it. `Delay` copies the request, as it is used after this call has
    // returned.
    if (!fault)
        reply(Answer(request));
    else if (fault->kind == Fault::Kind::Refuse && fault->seconds > 0)
        delayedRequests.Add(realm.Now().AddSeconds(fault->seconds),
                            [reply, refusal = Accounts::Failure(fault->code, fault->message)] { reply(refusal); });
    else if (fault->kind == Fault::Kind::Refuse)
        reply(Accounts::Failure(fault->code, fault->message));
    else if (fault->kind == Fault::Kind::Delay)
        delayedRequests.Add(realm.Now().AddSeconds(fault->seconds), [this, request, reply] { reply(Answer(request)); });
    else if (fault->kind == Fault::Kind::Late)
        delayedRequests.Add(realm.Now().AddSeconds(fault->seconds),
                            [reply, answer = Answer(request)] { reply(answer); });
    else if (fault->kind == Fault::Kind::CutAfter)
        Answer(request);
    else if (fault->kind == Fault::Kind::Nonsense)
        reply({200, fault->message});
    else if (fault->kind == Fault::Kind::Hold || fault->kind == Fault::Kind::Trickle ||
             fault->kind == Fault::Kind::Huge)
        heldReplies.push_back(std::move(reply));
}

// Bad JSON becomes a 400, any other standard exception a logged 500. The body is parsed again here
// because a delayed request arrives without the document of `Serve`.
HttpResponse SandboxServer::Answer(const HttpRequest& request) try {
    const Url target = Url::ParseTarget(request.url);
    JsonDocument document;
    const JsonView body = BodyOf(request, document);
    if (request.method != "POST")
        return Accounts::Failure(405, "Only POST is served here.");
    if (target.path == "/Client/LoginWithCustomID")
        return accounts.LoginWithCustomId(body);
    if (target.path == "/Event/WriteEvents")
        return accounts.WriteEvents(request.Header("X-EntityToken"), body);
    if (target.path == "/api/game/user/login-user")
        return accounts.LoginUser(body);
    if (target.path != "/gameHub/negotiate")
        return Accounts::Failure(404, "Nothing is served at this path.");
    if (!Authenticate(request))
        return Accounts::Failure(401, "The session token is not valid.");
    // A missing parameter counts as version 0 and passes false; "1" passes true.
    return hub.Negotiate(target.Parameter("negotiateVersion").value_or("0") != "0");
} catch (const JsonError&) {
    return Accounts::Failure(400, "The request is malformed.");
} catch (const std::exception& error) {
    Log::Warning("A request failed: {}", error.what());
    return Accounts::Failure(500, error.what());
}

std::optional<std::int64_t> SandboxServer::Authenticate(const HttpRequest& request) const {
    constexpr std::string_view bearer = "Bearer ";
    // A bearer token in the header decides alone: even if it is unknown, `access_token` is not
    // tried.
    if (const std::string_view header = request.Header("Authorization"); header.starts_with(bearer))
        return accounts.UserOfSession(header.substr(bearer.size()));
    return accounts.UserOfSession(Url::ParseTarget(request.url).Parameter("access_token").value_or(""));
}

std::unique_ptr<IPeerHandler> SandboxServer::Accept(const HttpRequest& request, IPeer& peer) {
    const auto target = TargetOf(request);
    // Having a user implies that the address was parsed, so `target` can be dereferenced below. In
    // all other cases the peer gets no handler.
    const auto userId = target && target->path == "/gameHub" ? Authenticate(request) : std::nullopt;
    return userId ? hub.Accept(*userId, target->Parameter("id"), peer) : nullptr;
}

void SandboxServer::Tick() {
    delayedRequests.RunDue(realm.Now());
    hub.Tick();
    if (wanderers)
        wanderers->Tick(hub.PlayedHeroes().size() <= 1);
    // Comes after the wanderers, so that those due to confirm their places in this tick have done
    // so.
    ClearInactiveMembers(realm);
}

} // namespace tolvaris::sandbox
