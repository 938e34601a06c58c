#include "GameProcess.h"
#include "core/Guid.h"
#include "engine/platform/Preferences.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/StarterWorld.h"
#include "tests/support/SandboxProcess.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace tolvaris {
namespace {

namespace fs = std::filesystem;

using testing::IsEmpty;

/// Over loopback sockets on a machine that may be busy building.
constexpr double patience = 60;
constexpr std::string_view customIdKey = "PlayFabCustomId";
constexpr std::string_view settingKey = "Settings_FPS";
constexpr std::string_view signedIn = "[Playfab] Done! New:";
constexpr std::string_view inTheWorld = "[time] zone load";

/// When a run is killed: once a line with `after` appeared (at once when empty), and `seconds` later.
struct KillPoint {
    std::string_view after;
    double seconds;
};

class Kills : public testing::Test {
protected:
    ~Kills() override { fs::remove_all(folder); }

    std::vector<std::string> Game(const fs::path& data, const std::string& address) const {
        return {TOLVARIS_GAME_PROGRAM, "--server",   address, "--account-server", address, "--no-tls",
                "--data-dir",          data.string()};
    }

    /// A player who has agreed to the terms and chosen a setting, and has no account yet.
    static void PrepareNewPlayer(const fs::path& data) {
        Preferences preferences((data / "preferences.txt").string());
        preferences.SetString("AgreedToTermsOfService", DateTime::FromSystemClock().ToString());
        preferences.SetInt(settingKey, 60);
        ASSERT_TRUE(preferences.Save());
    }

    /// A player who has a hero and has chosen a setting.
    void PrepareReturningPlayer(const fs::path& data) {
        const std::string customId = Guid::NewGuid().ToString();
        std::int64_t heroId = 0;
        {
            sandbox::SandboxServer server(sandbox::LoadStarterWorld(), &DateTime::FromSystemClock,
                                          {.dataFolder = saves.string()});
            heroId = server.controls.CreateHero(server.accounts.UserOf(customId), "Maren");
        }
        Preferences preferences((data / "preferences.txt").string());
        preferences.SetString(customIdKey, customId);
        preferences.SetString("AgreedToTermsOfService", DateTime::FromSystemClock().ToString());
        preferences.SetString("LastUsedHero", std::to_string(heroId));
        preferences.SetInt(settingKey, 60);
        for (const char* sequence : {"FTUE_EquipItem", "FTUE_EquipSkill", "FTUE_UseQuickIdle",
                                     "FTUE_UseQuestLocateButton", "FTUE_UseWorldMap"})
            preferences.SetInt(sequence, 1);
        ASSERT_TRUE(preferences.Save());
    }

    /// The account that a run signed in to, from its log.
    static std::optional<std::string> AccountOf(const std::string& printed) {
        const std::size_t line = printed.find(signedIn);
        if (line == std::string::npos)
            return std::nullopt;
        const std::size_t id = printed.find("Id:", line) + 3;
        return printed.substr(id, printed.find('\n', id) - id);
    }

    /// Starts the game and kills it at `point`. Fails when it does not get there.
    std::optional<std::string> KillAt(const fs::path& data, const std::string& address, KillPoint point,
                                      Disk disk = Disk::Usual) {
        ChildProcess game(Game(data, address), disk);
        if (!point.after.empty())
            EXPECT_TRUE(game.WaitForLine(std::string(point.after), patience))
                << "never came to \"" << point.after << "\":\n"
                << Tail(game.Printed());
        std::this_thread::sleep_for(std::chrono::duration<double>(point.seconds));
        game.Kill();
        return AccountOf(game.Printed());
    }

    /// What a kill may never leave behind: a damaged file, a lost id or setting.
    void ExpectIntact(const fs::path& data, const std::optional<std::string>& customId, bool hasSetting) {
        for (const auto& entry : fs::recursive_directory_iterator(data))
            EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
        const Preferences preferences((data / "preferences.txt").string());
        if (customId)
            EXPECT_EQ(preferences.GetString(customIdKey), *customId);
        if (hasSetting)
            EXPECT_EQ(preferences.GetInt(settingKey), 60);
    }

    /// After a start, which removes what a kill cut short, no draft of a write is left.
    static void ExpectNoDrafts(const fs::path& data) {
        for (const auto& entry : fs::recursive_directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".unfinished-"), std::string::npos) << entry.path();
    }

    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    }

    const fs::path folder = fs::temp_directory_path() / ("tolvaris-kills-" + Guid::NewGuid().ToString());
    const fs::path saves = folder / "saves";
};

/// Kills during a new player's first start, which makes the account, then during a returning player's start and
/// session; after each, the next start signs in to the same account and finds the settings.
TEST_F(Kills, TheGameComesBackFromEveryKill) {
    const fs::path fresh = folder / "fresh";
    const fs::path returning = folder / "returning";
    PrepareNewPlayer(fresh);
    PrepareReturningPlayer(returning);
    const SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, saves.string(), {"--seed", "1"});

    std::optional<std::string> freshId;
    std::optional<std::string> freshAccount;
    for (const KillPoint point : {KillPoint{"", 0.1}, KillPoint{"", 0.4}, KillPoint{"", 0.8}, KillPoint{"", 1.5},
                                  KillPoint{signedIn, 0}, KillPoint{signedIn, 0.3}, KillPoint{signedIn, 1}}) {
        const auto account = KillAt(fresh, sandbox.Address(), point);
        SCOPED_TRACE(fmt::format("first start, killed {} s after \"{}\"", point.seconds, point.after));
        if (account && !freshAccount)
            freshAccount = account;
        if (account)
            EXPECT_EQ(account, freshAccount) << "a second account";
        const Preferences preferences((fresh / "preferences.txt").string());
        if (preferences.HasKey(customIdKey) && !freshId)
            freshId = preferences.GetString(customIdKey);
        if (freshAccount)
            EXPECT_TRUE(freshId) << "an account without its id on disk";
        ExpectIntact(fresh, freshId, true);
    }
    EXPECT_TRUE(freshAccount);

    std::optional<std::string> returningAccount;
    for (const KillPoint point : {KillPoint{"", 0.3}, KillPoint{signedIn, 0.1}, KillPoint{inTheWorld, 0},
                                  KillPoint{inTheWorld, 1}, KillPoint{inTheWorld, 2.5}}) {
        const auto account = KillAt(returning, sandbox.Address(), point);
        SCOPED_TRACE(fmt::format("returning player, killed {} s after \"{}\"", point.seconds, point.after));
        if (account && !returningAccount)
            returningAccount = account;
        if (account)
            EXPECT_EQ(account, returningAccount);
        ExpectIntact(returning, std::nullopt, true);
    }
    ASSERT_TRUE(returningAccount);
    EXPECT_EQ(KillAt(returning, sandbox.Address(), {inTheWorld, 0}), returningAccount);
    ExpectNoDrafts(returning);
}

/// With no room on the disk, or a folder that may not change, a new player gets no account that would be lost, and a
/// returning player plays on; once the disk is writable again, each is where they were.
TEST_F(Kills, AFullOrReadOnlyDiskLosesNoAccount) {
    const fs::path fresh = folder / "fresh";
    const fs::path returning = folder / "returning";
    PrepareNewPlayer(fresh);
    PrepareReturningPlayer(returning);
    std::optional<SandboxProcess> sandbox(std::in_place, TOLVARIS_SANDBOX_PROGRAM, saves.string(),
                                          std::vector<std::string>{"--seed", "1"});
    const std::size_t accounts = std::ranges::distance(fs::directory_iterator(saves));

    for (const Disk disk : {Disk::Full, Disk::ReadOnly}) {
        SCOPED_TRACE(disk == Disk::Full ? "a full disk" : "a read-only folder");
        std::optional<ReadOnlyFolder> freshReadOnly;
        std::optional<ReadOnlyFolder> returningReadOnly;
        if (disk == Disk::ReadOnly) {
            freshReadOnly.emplace(fresh.string());
            returningReadOnly.emplace(returning.string());
        }
        {
            ChildProcess game(Game(fresh, sandbox->Address()), disk);
            EXPECT_TRUE(game.WaitForLine("the account's id could not be saved", patience)) << Tail(game.Printed());
            EXPECT_FALSE(game.WaitForLine(std::string(signedIn), 1));
        }
        EXPECT_FALSE(Preferences((fresh / "preferences.txt").string()).HasKey(customIdKey));
        ExpectIntact(fresh, std::nullopt, true);

        const auto account = KillAt(returning, sandbox->Address(), {inTheWorld, 0.5}, disk);
        EXPECT_TRUE(account);
        ExpectIntact(returning, std::nullopt, true);
    }
    // At its end the sandbox saves every account that it knows.
    sandbox.reset();
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(saves)), accounts) << "an account was made";

    sandbox.emplace(TOLVARIS_SANDBOX_PROGRAM, saves.string());
    const auto account = KillAt(fresh, sandbox->Address(), {signedIn, 0});
    ASSERT_TRUE(account);
    EXPECT_TRUE(Preferences((fresh / "preferences.txt").string()).HasKey(customIdKey));
}

/// The sandbox killed during its start and while a player signs in and plays, and run on a full and on a read-only
/// save folder: after each, it starts again, and the player finds their account and hero.
TEST_F(Kills, TheSandboxComesBackFromEveryKill) {
    const fs::path returning = folder / "returning";
    PrepareReturningPlayer(returning);
    const std::size_t accounts = std::ranges::distance(fs::directory_iterator(saves));
    std::optional<std::string> account;
    const auto play = [&](const std::string& address, KillPoint point) {
        const auto signedInTo = KillAt(returning, address, point);
        if (signedInTo && !account)
            account = signedInTo;
        EXPECT_TRUE(signedInTo);
        EXPECT_EQ(signedInTo, account);
    };
    const auto sandboxOptions = [&] {
        return std::vector<std::string>{TOLVARIS_SANDBOX_PROGRAM, "--port", "0", "--data-dir", saves.string()};
    };

    for (const double seconds : {0.0, 0.05, 0.2}) {
        ChildProcess starting(sandboxOptions());
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        starting.Kill();
    }
    for (const double seconds : {0.0, 0.3, 1.0, 2.0}) {
        SCOPED_TRACE(fmt::format("the sandbox killed {} s into a session", seconds));
        SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, saves.string());
        EXPECT_EQ(sandbox.Printed().find("damaged"), std::string::npos) << sandbox.Printed();
        ChildProcess game(Game(returning, sandbox.Address()));
        ASSERT_TRUE(game.WaitForLine(std::string(inTheWorld), patience)) << Tail(game.Printed());
        const auto signedInTo = AccountOf(game.Printed());
        if (!account)
            account = signedInTo;
        EXPECT_EQ(signedInTo, account);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        sandbox.Stop(SIGKILL);
    }
    for (const Disk disk : {Disk::Full, Disk::ReadOnly}) {
        SCOPED_TRACE(disk == Disk::Full ? "a full save folder" : "a read-only save folder");
        std::optional<ReadOnlyFolder> readOnly;
        if (disk == Disk::ReadOnly)
            readOnly.emplace(saves.string());
        ChildProcess sandbox(sandboxOptions(), disk);
        const auto listening = sandbox.WaitForLine("listening on ", patience);
        ASSERT_TRUE(listening) << Tail(sandbox.Printed());
        // A sandbox that cannot save may refuse the sign-in; it may not hand out another account.
        const auto signedInTo = KillAt(returning, listening->substr(listening->rfind(' ') + 1), {"", 4});
        if (signedInTo)
            EXPECT_EQ(signedInTo, account);
        sandbox.Kill();
    }

    SandboxProcess sandbox(TOLVARIS_SANDBOX_PROGRAM, saves.string());
    EXPECT_EQ(sandbox.Printed().find("damaged"), std::string::npos) << sandbox.Printed();
    play(sandbox.Address(), {inTheWorld, 0});
    sandbox.Stop(SIGTERM);
    ExpectNoDrafts(saves);
    EXPECT_EQ(std::ranges::distance(fs::directory_iterator(saves)), accounts);
}

} // namespace
} // namespace tolvaris
