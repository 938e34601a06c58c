#pragma once

#include "sandbox/HeroRecord.h"

namespace tolvaris::sandbox {

/// A player's account. It holds digests of the secrets, so a save gives nobody a way in.
struct Account {
    std::int64_t userId = 0;
    std::string customIdDigest;
    /// The latest few. Kept so that a running client can reconnect to a restarted server.
    std::vector<std::string> sessionDigests;
    /// The hero that the user's calls were last about, so that a client that reconnects to a restarted server goes
    /// on hearing its zone before it names the hero again.
    std::int64_t lastHeroId = 0;
};

struct SavedAccount {
    Account account;
    std::vector<HeroRecord> heroes;
};

/// One file an account. With an empty path nothing is loaded or kept.
class SaveFolder {
public:
    explicit SaveFolder(std::string path) : path(std::move(path)) {}

    /// A damaged file is set aside with a warning, and the others still load.
    std::vector<SavedAccount> LoadAll() const;
    /// Returns once the file is safe from a crash. A failure is a FileError.
    void Save(const SavedAccount& save) const;

    bool IsInUse() const { return !path.empty(); }

private:
    std::string path;
};

} // namespace tolvaris::sandbox
