/*
 * Checks that an anonymous account's id is on disk before the account is requested, so that a
 * failed save cannot leave an account whose id is lost. Writes are made to fail by putting a plain
 * file where the data folder belongs, while a scripted server records the requests.
 */
#include "game/startup/account/AccountService.h"

#include "core/Files.h"
#include "core/Guid.h"
#include "engine/platform/Preferences.h"
#include "game/startup/GlobalConfigs.h"
#include "tests/client/ClientFixture.h"

#include <filesystem>

namespace tolvaris {
namespace {

namespace fs = std::filesystem;

using testing::HasSubstr;

class AccountService : public ClientFixture {
protected:
    ~AccountService() override { fs::remove_all(folder); }

    static constexpr const char* signedIn =
        R"({"code":200,"data":{"PlayFabId":"P1","SessionTicket":"ticket","NewlyCreated":true}})";

    // The random part of the name keeps test runs that share the temporary folder apart.
    const fs::path folder = fs::temp_directory_path() / ("tolvaris-account-" + Guid::NewGuid().ToString());
    const std::string file = folder / "data" / "preferences.txt";
    GlobalConfigs configs;
};

TEST_F(AccountService, NoAccountIsMadeForAnIdThatIsNotOnDisk) {
    // The data folder is a file, as good as a full or read-only disk for every write below it.
    WriteFileSafely(folder / "data", "");
    Preferences preferences(file);
    PlayFabAccountService service(network, configs, preferences);

    EXPECT_THAT(ErrorOf<Error>(Finished(service.CreateAnonymousAccount())),
                HasSubstr("Failed to login: the account's id could not be saved"));
    EXPECT_TRUE(server.requests.empty());
    // The id that could not be saved is still in memory, and the retry must send this same id
    // instead of making a new one.
    const std::string id = preferences.GetString(PlayFabAccountService::PlayFabCustomIdKey);

    fs::remove(folder / "data");
    server.answers.push_back({200, signedIn});
    EXPECT_EQ(Finished(service.SignInAnonymous()).Result()->SessionTicket(), "ticket");
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_THAT(server.requests[0].body, HasSubstr(id));
    // A fresh Preferences reads the file again, which proves that the id reached the disk.
    EXPECT_EQ(Preferences(file).GetString(PlayFabAccountService::PlayFabCustomIdKey), id);
}

TEST_F(AccountService, AStoredIdSignsInWhateverTheDiskSays) {
    {
        Preferences stored(file);
        stored.SetString(PlayFabAccountService::PlayFabCustomIdKey, "stored");
        ASSERT_TRUE(stored.Save());
    }
    Preferences preferences(file);
    // Leaves a change waiting to be written, so a save during sign-in would have something to
    // write and would fail.
    preferences.SetInt("unsaved", 1);
    fs::rename(folder / "data", folder / "moved");
    WriteFileSafely(folder / "data", "");

    PlayFabAccountService service(network, configs, preferences);
    server.answers.push_back({200, signedIn});
    EXPECT_EQ(Finished(service.SignInAnonymous()).Result()->ExternalUserId(), "P1");
    EXPECT_THAT(server.requests.at(0).body, HasSubstr(R"("CustomId":"stored")"));
}

} // namespace
} // namespace tolvaris
