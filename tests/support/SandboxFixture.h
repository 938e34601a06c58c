#pragma once

#include "client/IGameClient.h"
#include "core/Scheduler.h"
#include "protocol/records/BlueprintCollectionDto.h"
#include "tests/support/SandboxHost.h"

namespace tolvaris {

/// A sandbox, a scheduler on the same clock, and a signed-in client whose user has one new warrior.
///
/// A test fixture derives from it. If it owns anything that flows refer to, its destructor first calls
/// `scheduler.EndFlows()`.
class SandboxFixture : public SandboxHost {
public:
    static constexpr double frameSeconds = 1.0 / 32;

    explicit SandboxFixture(const sandbox::SandboxOptions& options = {},
                            const BlueprintCollection& gameData = StarterWorld());
    ~SandboxFixture();

    /// One frame of any length: a long one skips time without losing the connection.
    void Frame(double seconds = frameSeconds);
    void RunFor(double seconds);
    /// Throws when the condition does not come true in time.
    void RunUntil(const std::function<bool()>& condition, double limitSeconds = 120);

    /// Runs frames until the task ends, and gives its result.
    template <class T>
    T Await(Task<T> task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    /// The result of a call that must succeed; a failure throws with its message.
    template <class T>
    T Ok(Task<Response<T>> call) {
        const Response<T> response = Await(call);
        RequireSuccess(response.status);
        if constexpr (!std::is_void_v<T>)
            return *response.result;
    }

    /// Signs one more player in, the whole way. The client lives as long as the fixture.
    IGameClient& SignIn(const std::string& customId);

    /// The server's state of the hero.
    const sandbox::HeroRecord& ServerHero() const { return controls.Hero(heroId); }

    Scheduler scheduler{StartTime()};

private:
    static void RequireSuccess(const Status& status);

    std::vector<std::unique_ptr<IGameClient>> clients;

public:
    IGameClient& client;
    const std::int64_t heroId;
};

} // namespace tolvaris
