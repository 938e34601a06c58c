/*
 * Keeps each account with its heroes as one JSON file in a folder. A load first clears unfinished
 * writes, then lists the saves, reads them in path order and checks each against its own file name
 * and the hero ids met so far. A save that fails a check is moved aside and the rest go on,
 * whereas a FileError ends the whole load.
 */
#include "sandbox/server/SaveFolder.h"

#include "core/Files.h"
#include "core/Log.h"
#include "domain/Descriptions.h"
#include "protocol/json/IdJson.h"
#include "sandbox/Refusal.h"

#include <filesystem>
#include <set>

namespace tolvaris::sandbox {

BOOST_DESCRIBE_STRUCT(Victory, (), (instanceId, encounterId, level))
BOOST_DESCRIBE_STRUCT(UnclaimedFight, (), (id, outcome, lootSeed, foughtAt, victories))
BOOST_DESCRIBE_STRUCT(HeroRecord, (Hero),
                      (items, equipped, currencies, tracks, lastProgress, activeSkills, skillLevels, quests, movement,
                       discoveredAreas, idlePaidUntil, fightCount, unclaimedFights, defeated, gathered))
BOOST_DESCRIBE_STRUCT(Account, (), (userId, customIdDigest, sessionDigests, lastHeroId))
BOOST_DESCRIBE_STRUCT(SavedAccount, (), (account, heroes))

namespace {

namespace fs = std::filesystem;

constexpr std::string_view filePrefix = "account-";
// Ids of users and heroes run from 1 up to and including this.
constexpr std::int64_t largestId = 1'000'000;

std::string FileNameOf(const Account& account) {
    return fmt::format("{}{}.json", filePrefix, account.userId);
}

/// Checks what the rules take for granted.
SavedAccount Load(const fs::path& file, std::set<std::int64_t>& heroIds) {
    auto save = Json::Deserialize<SavedAccount>(ReadFile(file));
    const Account& account = save.account;
    // The name is rebuilt from the id inside, so a copy of account-7.json that is called
    // account-8.json is refused.
    Require(account.userId > 0 && account.userId <= largestId && file.filename() == FileNameOf(account),
            "It holds another account.");
    for (const HeroRecord& hero : save.heroes) {
        Require(hero.id > 0 && hero.id <= largestId && hero.userId == account.userId, "It holds a stranger's hero.");
        Require(!hero.movement.empty(), "A hero is nowhere.");
        // The set is shared by all files of a load, so a hero id may occur once in the whole
        // folder, not just once in a save.
        Require(heroIds.insert(hero.id).second, "Another save holds a hero with the same id.");
        // The result is not used, but an exception from this call marks the save as damaged.
        hero.Profile();
    }
    return save;
}

} // namespace

std::vector<SavedAccount> SaveFolder::LoadAll() const {
    if (!IsInUse())
        return {};
    fs::create_directories(path);
    if (const int removed = RemoveUnfinishedWrites(path))
        Log::Info("Removed {} unfinished saves of an earlier run.", removed);
    // A directory is iterated in no set order, and the set sorts it. The list is also complete
    // before any file is set aside, so the folder does not change under the iterator.
    std::set<fs::path> files;
    for (const fs::path& file : fs::directory_iterator(path))
        if (file.filename().string().starts_with(filePrefix) && file.extension() == ".json")
            files.insert(file);

    std::vector<SavedAccount> saves;
    std::set<std::int64_t> heroIds;
    for (const fs::path& file : files) {
        try {
            saves.push_back(Load(file, heroIds));
        } catch (const FileError&) {
            // This must come before the general handler. Trouble with reading does not show that
            // the contents are bad, so the file is not set aside.
            throw;
        } catch (const std::exception& error) {
            Log::Warning("The save {} is damaged ({}) and was set aside as {}.", file.string(), error.what(),
                         SetFileAside(file));
        }
    }
    return saves;
}

void SaveFolder::Save(const SavedAccount& save) const {
    if (IsInUse())
        WriteFileSafely(fs::path(path) / FileNameOf(save.account), Json::Serialize(save), FileAccess::OwnerOnly);
}

} // namespace tolvaris::sandbox
