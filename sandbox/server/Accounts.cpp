/*
 * Signs users in by custom id, hands out random secrets and turns them back into user ids. A
 * sign-in gives a ticket and an entity token, LoginUser answers a ticket with a session token, and
 * UserOfSession resolves that token later. Secrets are kept only as SHA-256 digests, so the plain
 * text exists just in the response that delivers it. Accounts, session digests and heroes reach
 * the save folder through Save; tickets and entity tokens stay in memory.
 */
#include "sandbox/server/Accounts.h"

#include "core/Log.h"
#include "json/JsonValue.h"
#include "sandbox/Lists.h"

#include <fmt/ranges.h>
#include <openssl/sha.h>

namespace tolvaris::sandbox {
namespace {

constexpr std::size_t sessionsKept = 8;
/// A client needs its ticket for the login that follows the sign-in, for that login's retries, and when its session
/// token is refused later. Five minutes cover the first two on a poor network, several answer deadlines over; later,
/// a refused ticket costs the client one more sign-in, and a crowd's tickets do not pile up for the life of the
/// process.
constexpr double ticketSeconds = 5 * 60;

// Two hex digits a byte, zeros kept, make 64 characters: the byte 10 becomes "0a". Digests are
// compared as text, so another format would leave saved custom ids and sessions unrecognized.
std::string DigestOf(std::string_view secret) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string NewSecret() {
    return Guid::NewGuid().ToString();
}

HttpResponse Success(JsonValue data) {
    return {200, JsonValue::Object({{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}).ToString()};
}

} // namespace

Accounts::Accounts(Realm& realm, SaveFolder folder) : realm(realm), saves(std::move(folder)) {
    for (SavedAccount& save : saves.LoadAll()) {
        accounts[save.account.userId] = save.account;
        for (HeroRecord& hero : save.heroes)
            realm.Restore(std::move(hero));
    }
    // Subscribed after the loading, so restoring a hero cannot write the saves again through it.
    // It captures `this`, so the object must stay where it is.
    saving = realm.heroEdited.Subscribe([this](const HeroRecord& hero) { Save(hero.userId); });
}

// The pointer leads into the map and stays valid when other accounts are added, as a std::map does
// not move its elements.
const Account* Accounts::FindByCustomId(std::string_view customId) const {
    const std::string digest = DigestOf(customId);
    for (const auto& [userId, account] : accounts)
        if (account.customIdDigest == digest)
            return &account;
    return nullptr;
}

std::int64_t Accounts::UserOf(std::string_view customId) {
    if (const Account* known = FindByCustomId(customId))
        return known->userId;
    // The map is ordered by user id, so its last key is the highest: after users 1, 2 and 5 comes
    // 6.
    const std::int64_t userId = accounts.empty() ? 1 : accounts.rbegin()->first + 1;
    accounts[userId] = {userId, DigestOf(customId)};
    Save(userId);
    return userId;
}

// Session tokens have no time limit here: one works until newer logins push it out or
// ForgetSessions drops it.
std::optional<std::int64_t> Accounts::UserOfSession(std::string_view sessionToken) const {
    const std::string digest = DigestOf(sessionToken);
    for (const auto& [userId, account] : accounts)
        if (Contains(account.sessionDigests, digest))
            return userId;
    return std::nullopt;
}

void Accounts::ForgetSessions(std::int64_t userId) {
    // Saved at once, so that a restart does not bring the old digests back.
    accounts.at(userId).sessionDigests.clear();
    Save(userId);
}

HttpResponse Accounts::LoginWithCustomId(JsonView request) {
    const std::string_view customId = request["CustomId"].AsString();
    if (customId.empty())
        return Failure(400, "The request has no CustomId.");
    // Asked before UserOf, which creates the account and would make every user look known.
    const bool isNew = !FindByCustomId(customId);
    if (isNew && (request["CreateAccount"].IsNull() || !request["CreateAccount"].AsBool()))
        return Failure(400, "User not found");

    const std::int64_t userId = UserOf(customId);
    const std::string ticket = NewSecret();
    const std::string entityToken = NewSecret();
    // Makes room before the new pair goes in, so that at most eight of each kind remain.
    Forget(userId);
    tickets[DigestOf(ticket)] = entityTokens[DigestOf(entityToken)] = {userId, ++issued, realm.Now()};
    // The user id is written as 16 hex digits: user 26 becomes 000000000000001A.
    return Success(JsonValue::Object({{"PlayFabId", fmt::format("{:016X}", userId)},
                                      {"SessionTicket", ticket},
                                      {"NewlyCreated", isNew},
                                      {"EntityToken", JsonValue::Object({{"EntityToken", entityToken}})}}));
}

HttpResponse Accounts::WriteEvents(std::string_view entityToken, JsonView request) const {
    if (!entityTokens.contains(DigestOf(entityToken)))
        return Failure(401, "The entity token is not valid.");
    return request["Events"].IsArray() ? Success(JsonValue::Object()) : Failure(400, "The request has no Events.");
}

// A good ticket is not used up: a client that retries gets another session token from it. An
// expired one is erased and refused like an unknown one.
HttpResponse Accounts::LoginUser(JsonView ticket) {
    const auto known = tickets.find(DigestOf(ticket.AsString()));
    if (known != tickets.end() && HasExpired(known->second))
        tickets.erase(known);
    else if (known != tickets.end())
        return LoginUserOf(known->second.userId);
    return Failure(401, "The session ticket is not valid.");
}

HttpResponse Accounts::LoginUserOf(std::int64_t userId) {

    Account& account = accounts.at(userId);
    const std::string token = NewSecret();
    account.sessionDigests.push_back(DigestOf(token));
    // The new digest stands at the back, so the front is the oldest: a ninth login ends the first
    // session.
    if (account.sessionDigests.size() > sessionsKept)
        account.sessionDigests.erase(account.sessionDigests.begin());
    Save(account.userId);

    const ServerInfoDto& server = realm.serverInfo;
    const JsonValue session =
        JsonValue::Object({{"userId", account.userId},
                           {"sessionToken", token},
                           {"serverVersion", server.serverVersion},
                           {"supportedClientVersion", server.minSupportedClientVersionV2},
                           {"message", server.message},
                           {"blockAccess", server.blockAccess},
                           {"blueprintTimestamp", realm.data.Blueprints().lastUpdated.ToString()}});
    return {200, JsonValue::Object({{"result", session}}).ToString()};
}

std::int64_t Accounts::LastHero(std::int64_t userId) const {
    const auto account = accounts.find(userId);
    return account == accounts.end() ? 0 : account->second.lastHeroId;
}

// std::exchange stores the new hero and gives the old one, so another call about the same hero
// writes nothing. After a failed save the new hero still stands in memory.
void Accounts::RememberHero(std::int64_t userId, std::int64_t heroId) {
    const auto account = accounts.find(userId);
    if (account == accounts.end() || std::exchange(account->second.lastHeroId, heroId) == heroId)
        return;
    // Only a reconnection after a restart needs it, so a failed save costs no call; the next save takes it along.
    try {
        Save(userId);
    } catch (const std::exception& error) {
        Log::Warning("The last hero of user {} was not saved: {}", userId, error.what());
    }
}

bool Accounts::HasExpired(const Issued& ticket) const {
    return (realm.Now() - ticket.issuedAt).TotalSeconds() >= ticketSeconds;
}

void Accounts::Forget(std::int64_t userId) {
    std::erase_if(tickets, [&](const auto& ticket) { return HasExpired(ticket.second); });
    for (auto* secrets : {&tickets, &entityTokens}) {
        std::vector<std::pair<std::uint64_t, std::string>> own;
        for (const auto& [digest, secret] : *secrets)
            if (secret.userId == userId)
                own.emplace_back(secret.order, digest);
        // Sorted by issue number, as the maps are ordered by digest. With 8 owned, only i = 0
        // passes (0 + 8 <= 8), so 7 stay and the coming one makes 8.
        std::ranges::sort(own);
        for (std::size_t i = 0; i + sessionsKept <= own.size(); ++i)
            secrets->erase(own[i].second);
    }
}

HttpResponse Accounts::Failure(int status, std::string_view message) {
    return {status, JsonValue::Object({{"code", status}, {"status", HttpStatusName(status)}, {"errorMessage", message}})
                        .ToString()};
}

// Writes the account together with all the user's heroes, found by going through the whole realm.
// It does nothing when the folder is not in use or the user has no account here.
void Accounts::Save(std::int64_t userId) const {
    if (!saves.IsInUse() || !accounts.contains(userId))
        return;
    SavedAccount save{accounts.at(userId)};
    for (const auto& [heroId, hero] : realm.Heroes())
        if (hero.userId == userId)
            save.heroes.push_back(hero);
    saves.Save(save);
}

} // namespace tolvaris::sandbox
