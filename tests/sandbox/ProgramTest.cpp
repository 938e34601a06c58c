#include "client/GameClientFactory.h"
#include "client/IGameClient.h"
#include "client/PlayFabClient.h"
#include "core/Files.h"
#include "core/Scheduler.h"
#include "json/DefaultJsonSerializer.h"
#include "net/SocketNetwork.h"
#include "tests/support/SandboxProcess.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace tolvaris::sandbox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The real program, played over real sockets.
class Program : public testing::Test {
protected:
    ~Program() override {
        scheduler.EndFlows();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    /// Gives what the program printed before it began to listen. A restart keeps the port.
    std::string Start() {
        server.emplace(TOLVARIS_SANDBOX_PROGRAM, folder, std::vector<std::string>{}, port);
        port = server->Port();
        return server->Printed();
    }

    /// Gives the wait status.
    int Stop(int signal) {
        const int status = server->Stop(signal);
        server.reset();
        return status;
    }

    /// The game's clock all but stands, so that a slow machine cannot cause a time-out.
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 120'000 && !done(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            scheduler.Tick(0);
        }
    }

    template <class T>
    T Await(Task<T> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    std::unique_ptr<IGameClient> SignIn(const std::string& customId) {
        const std::string& address = server->Address();
        const auto login = Await(MakeRef<PlayFabClient>(network, PlayFabSettings{"http://" + address, "TEST"})
                                     ->LoginWithCustomID(customId, true));
        GameClientFactory factory(network, std::make_shared<DefaultJsonSerializer>(), {address});
        return Await(factory.CreateClient(login.sessionTicket, DispatcherOf(scheduler.MainThread())));
    }

    std::string folder = testing::TempDir() + Guid::NewGuid().ToString();
    int port = 0;
    std::optional<SandboxProcess> server;
    Scheduler scheduler{DateTime::FromCivil(2025, 1, 1)};
    SocketNetwork network{scheduler.MainThread()};
};

TEST_F(Program, HeroesSurviveAKillAndADamagedSaveHarmsOnlyItsOwner) {
    Start();
    auto client = SignIn("secret custom id");
    const HeroDto hero = *Await(client->Hero().CreateHero(client->UserId(), "Saved", HeroClass::Hunter)).result;
    const auto items = Await(client->Hero().GetEquippedItemIds(hero.id)).result;
    const std::int64_t fight = Await(client->Combat().FightEncounter(hero.id, {107}, {})).result->outcomeId;
    SignIn("unlucky");
    Stop(SIGKILL);

    EXPECT_THAT(ReadFile(folder + "/account-1.json"), Not(HasSubstr("secret custom id")));
    WriteFileSafely(folder + "/account-2.json", R"({"Account":{"UserId":2},"Heroes":[{"Id":2,)");
    EXPECT_THAT(Start(), AllOf(HasSubstr("account-2.json is damaged"), HasSubstr("set aside")));

    // The same client reconnects, with the token from before.
    RunUntil([&] { return client->ConnectionState() == HubConnectionState::Reconnecting; });
    scheduler.Tick(6);
    RunUntil([&] { return client->ConnectionState() == HubConnectionState::Connected; });
    EXPECT_EQ(*Await(client->Hero().GetEquippedItemIds(hero.id)).result, *items);
    EXPECT_THAT(*Await(client->Combat().GetDeferredCombatOutcomes(hero.id)).result, ElementsAre(fight));
    EXPECT_EQ(SignIn("secret custom id")->UserId(), hero.userId);

    EXPECT_EQ(Stop(SIGTERM), 0);
}

/// Seconds of processor time that the process has used.
double ProcessorSeconds(int pid) {
    std::ifstream stat(fmt::format("/proc/{}/stat", pid));
    std::string line;
    std::getline(stat, line);
    // The fields after the program's name, which is in parentheses: the 12th and 13th are its user and system time.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    return (std::stod(values.at(11)) + std::stod(values.at(12))) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

TEST_F(Program, OutOfFileHandlesItWaitsInsteadOfSpinningAndThenServesAgain) {
#ifdef __has_feature
#if __has_feature(address_sanitizer)
    // The undefined-behaviour sanitizer tells whether an object's table of virtual functions can be read by writing
    // it into a pipe: with no handle to spare it takes every such object for a bad one and stops the sandbox. The
    // release build runs this test.
    GTEST_SKIP() << "the sanitizers' runtime needs handles of its own";
#endif
#endif
    Start();
    const int pid = server->Pid();
    const auto handles = std::ranges::distance(std::filesystem::directory_iterator(fmt::format("/proc/{}/fd", pid)));
    rlimit usual{};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, nullptr, &usual), 0);
    const rlimit few{static_cast<rlim_t>(handles + 2), usual.rlim_max};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &few, nullptr), 0);
    // More connections than it has handles for: the rest wait to be accepted, and each try fails at once.
    std::vector<int> waiting;
    for (int connection = 0; connection < 8; ++connection) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        waiting.push_back(socket);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double before = ProcessorSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // A loop that tried again at once would take all of a core that it can get.
    EXPECT_LT(ProcessorSeconds(pid) - before, 0.25);

    for (const int socket : waiting)
        close(socket);
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &usual, nullptr), 0);
    const auto client = SignIn("patient");
    EXPECT_GT(client->UserId(), 0);
    Stop(SIGKILL);
}

TEST_F(Program, ACallStandsWhenItsHeroCannotBeRememberedWithTheAccount) {
    Start();
    const auto client = SignIn("keeper");
    const HeroDto hero = *Await(client->Hero().CreateHero(client->UserId(), "Keeper", HeroClass::Hunter)).result;
    // The account's file can no longer be replaced.
    const std::string file = fmt::format("{}/account-{}.json", folder, client->UserId());
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    const auto items = Await(client->Hero().GetEquippedItemIds(hero.id));
    EXPECT_TRUE(items.IsSuccessful()) << "a call that only reads harms nothing when the hero is not remembered";
    Stop(SIGKILL);
}

TEST_F(Program, AfterARestartAReconnectedClientHearsItsZoneBeforeItNamesItsHeroAgain) {
    Start();
    const auto watcher = SignIn("watcher");
    const auto walker = SignIn("walker");
    const HeroDto watching = *Await(watcher->Hero().CreateHero(watcher->UserId(), "Watcher", HeroClass::Hunter)).result;
    const HeroDto walking = *Await(walker->Hero().CreateHero(walker->UserId(), "Walker", HeroClass::Mage)).result;
    int heard = 0;
    const Subscription listening = watcher->Movement().heroMovementUpdated.Subscribe(
        [&](const HeroMovementDto& movement) { heard += movement.heroId == walking.id; });
    const auto walk = [&](float x) {
        const MovementSegmentUpdateDto step{.endOffset = 1, .to = Vector3Dto{x, 0, 0}, .zoneId = 1, .areaId = 18};
        EXPECT_TRUE(Await(walker->Movement().MoveHeroByOffset(walking.id, {step})).IsSuccessful());
        // The push may come after the answer; a busy machine must not pass for a missing push.
        RunUntil([&] { return heard > 0; });
        return std::exchange(heard, 0);
    };
    EXPECT_TRUE(Await(watcher->Movement().MoveHeroByOffset(
                          watching.id, {{.endOffset = 1, .to = Vector3Dto{}, .zoneId = 1, .areaId = 18}}))
                    .IsSuccessful());
    EXPECT_GT(walk(2), 0);

    Stop(SIGTERM);
    Start();
    const auto both = [&](HubConnectionState state) {
        return watcher->ConnectionState() == state && walker->ConnectionState() == state;
    };
    RunUntil([&] { return both(HubConnectionState::Reconnecting); });
    scheduler.Tick(6);
    RunUntil([&] { return both(HubConnectionState::Connected); });
    EXPECT_GT(walk(4), 0) << "the watcher has made no call since the restart";
    EXPECT_EQ(Stop(SIGTERM), 0);
}

} // namespace
} // namespace tolvaris::sandbox
