#pragma once

#include "json/JsonView.h"
#include "net/Http.h"
#include "sandbox/Realm.h"
#include "sandbox/server/SaveFolder.h"

namespace tolvaris::sandbox {

/// Who is who: the account service, the game server's login, and the saves of each user's heroes.
class Accounts {
public:
    /// Brings the saved heroes into `realm`, and from then on saves each one that is edited.
    Accounts(Realm& realm, SaveFolder saves);

    /// The user with this custom id, who is created if need be.
    std::int64_t UserOf(std::string_view customId);
    std::size_t Count() const { return accounts.size(); }
    /// Absent for a token that was not issued here.
    std::optional<std::int64_t> UserOfSession(std::string_view sessionToken) const;

    HttpResponse LoginWithCustomId(JsonView request);
    /// Checks the token and discards the events.
    HttpResponse WriteEvents(std::string_view entityToken, JsonView request) const;
    HttpResponse LoginUser(JsonView ticket);

    /// Drops the user's session tokens, as a server does that restarts or lets them expire.
    void ForgetSessions(std::int64_t userId);

    /// The hero that the user's calls were last about, or 0.
    std::int64_t LastHero(std::int64_t userId) const;
    /// Saved with the account, so that it outlives a restart. A failed save is logged and costs the caller nothing.
    void RememberHero(std::int64_t userId, std::int64_t heroId);

    /// Tickets not yet forgotten, of every user.
    std::size_t TicketsKept() const { return tickets.size(); }

    /// A failure in the account service's form.
    static HttpResponse Failure(int status, std::string_view message);

private:
    const Account* FindByCustomId(std::string_view customId) const;
    void Save(std::int64_t userId) const;
    HttpResponse LoginUserOf(std::int64_t userId);

    Realm& realm;
    SaveFolder saves;
    std::map<std::int64_t, Account> accounts;
    struct Issued {
        std::int64_t userId;
        /// Counts up with each secret issued, so that the oldest are known.
        std::uint64_t order;
        DateTime issuedAt;
    };
    /// Forgets the tickets that have expired, of every user, and the oldest tickets and entity tokens of a user who is
    /// about to have too many.
    void Forget(std::int64_t userId);
    bool HasExpired(const Issued& ticket) const;

    /// The users of the account service's tickets and entity tokens, by digest. A ticket lasts a few minutes, or until
    /// the user has had a few newer ones; an entity token only the latter, as the analytics use it for a whole
    /// session. None outlives the process.
    std::map<std::string, Issued> tickets;
    std::map<std::string, Issued> entityTokens;
    std::uint64_t issued = 0;
    Subscription saving;
};

} // namespace tolvaris::sandbox
