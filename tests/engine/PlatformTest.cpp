/*
 * Tests the platform layer with real files, signals, child processes and time, and input with
 * injected events. DataFolderTest gives its tests a folder that is deleted at the end; they save
 * preferences there and then look at the files afresh, to see what reached the disk. The kill test
 * saves in a forked child, which KillAtSystemCall ends one stop later in each round, while the
 * parent checks what can still be loaded.
 */
#include "engine/platform/Platform.h"

#include "core/Files.h"
#include "engine/Engine.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace tolvaris {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
protected:
    ~DataFolderTest() override { fs::remove_all(folder); }

    // The process id keeps test programs that run at the same time apart. file is built from
    // folder, so it has to be declared after it.
    const std::string folder = testing::TempDir() + "tolvaris-platform-" + std::to_string(getpid());
    const std::string file = folder + "/preferences.txt";
};

TEST_F(DataFolderTest, PreferencesSurviveAPauseInAPrivateFile) {
    // Holds the tab, the newline and the end line that the file itself is built of, and text that
    // looks like an escaped newline.
    const std::string awkward = "a\tb\n%0A\nend\n";
    Platform platform({.dataFolder = folder});
    platform.GetPreferences().SetInt("int", -7);
    platform.GetPreferences().SetFloat("float", 0.1f);
    platform.GetPreferences().SetString(awkward, awkward);
    // Pausing has to save by itself, as nothing here calls Save.
    platform.SetPaused(true);

    const Preferences loaded(file);
    EXPECT_EQ(loaded.GetInt("int"), -7);
    EXPECT_EQ(loaded.GetFloat("float"), 0.1f);
    EXPECT_EQ(loaded.GetString(awkward), awkward);
    EXPECT_EQ(loaded.GetString("int", "fallback"), "fallback");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolderTest, DamagedPreferencesAreSetAsideNotOverwritten) {
    // One is empty, one lacks the end line and one has a number that is none. In the last two the
    // entry for a is readable, yet must not be taken.
    for (const std::string damaged : {"", "preferences 1\nint\ta\t1\n", "preferences 1\nint\ta\t1\nint\tb\tx\nend\n"}) {
        fs::remove_all(folder);
        WriteFileSafely(file, damaged);
        Preferences preferences(file);
        EXPECT_FALSE(preferences.HasKey("a"));
        preferences.SetInt("c", 3);
        preferences.Save();

        std::vector<std::string> contents;
        for (const auto& entry : fs::directory_iterator(folder))
            contents.push_back(ReadFile(entry.path()));
        // One file keeps the damaged text as it was and the other is the new save; a directory is
        // listed in no fixed order.
        EXPECT_THAT(contents, testing::UnorderedElementsAre(damaged, testing::HasSubstr("c\t3")));
    }
}

TEST_F(DataFolderTest, ASignalEndsInAnOrderlyExit) {
    Platform platform({.dataFolder = folder, .handleSignals = true});
    const Subscription saving = platform.exiting.Subscribe([&] { platform.GetPreferences().SetInt("last", 1); });
    // The Platform must exist by now, as SIGTERM would otherwise end the test program. The signal
    // has to show as a request after the next BeginFrame.
    std::raise(SIGTERM);
    platform.BeginFrame();
    ASSERT_TRUE(platform.IsExitRequested());

    platform.Exit();
    EXPECT_TRUE(platform.ExitToken().IsCancellationRequested());
    // The value is set by a handler of exiting, so the save has to come after the handlers.
    EXPECT_TRUE(Preferences(file).HasKey("last"));
}

TEST(FrameLoopTest, TheCapSleepsAndNoFrameLastsNoTime) {
    Engine engine;
    Scheduler& clock = engine.Clock();
    // One frame may be shorter when the one before overslept, but together they keep to the rate.
    engine.GetPlatform().SetTargetFrameRate(20);
    const double start = clock.UnscaledTime();
    for (int frame = 0; frame < 3; ++frame)
        engine.RunFrame();
    // Three frames at 20 a second take 3 * 0.05 = 0.15 seconds.
    EXPECT_GE(clock.UnscaledTime() - start, 0.15 - 1e-6);
    engine.GetPlatform().SetTargetFrameRate(0);
    clock.SetTimeScale(0);
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame();
        EXPECT_GT(clock.UnscaledDeltaTime(), 0);
        EXPECT_EQ(clock.DeltaTime(), 0);
    }
}

TEST(PlatformTest, WithoutADisplayAWindowIsAClearError) {
    std::vector<std::pair<std::string, std::string>> restore;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // Copied before unsetenv, after which the pointer from getenv may no longer be valid.
        // Variables that were not set stay unset.
        if (const char* const value = std::getenv(name))
            restore.emplace_back(name, value);
        unsetenv(name);
    }
    EXPECT_THAT([] { Platform({.graphics = GraphicsMode::Window}); },
                testing::ThrowsMessage<PlatformError>(testing::HasSubstr("No display is available")));
    for (const auto& [name, value] : restore)
        setenv(name.c_str(), value.c_str(), 1);
}

/// Stops a child before each of its system calls, and kills it at the chosen one. Says whether the child ended on its
/// own first.
bool KillAtSystemCall(pid_t child, int chosen) {
    int status = 0;
    // Waits for the SIGSTOP that the child raises, so a chosen 0 kills it before it has loaded
    // anything. If the child has exited instead, the loop is skipped.
    waitpid(child, &status, 0);
    for (int call = 0; WIFSTOPPED(status); ++call) {
        if (call == chosen) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        // The child stops at the entry to a system call and again at its return, so each call
        // takes up two counts.
        ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
        waitpid(child, &status, 0);
    }
    return true;
}

TEST_F(DataFolderTest, AKillDuringASaveCostsNeitherTheAccountNorTheSettings) {
    constexpr const char* customId = "5f0c8f0e-7d3b-4c57-9a41-2b6e0d9c1a77";
    {
        Preferences saved(file);
        saved.SetString("PlayFabCustomId", customId);
        saved.SetInt("Settings_FPS", 30);
        saved.Save();
    }
    bool hasFinished = false;
    // The rounds share one file, so once a kill comes late enough for the save to hold, later
    // children start from 60.
    for (int chosen = 0; !hasFinished; ++chosen) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                _exit(2);
            raise(SIGSTOP);
            // As the game does: load, change a setting, and save in the middle of a run.
            Preferences preferences(file);
            preferences.SetInt("Settings_FPS", 60);
            preferences.SetString("LastUsedHero", std::string(100'000, '7'));
            preferences.Save();
            // _exit skips the destructors, one of which would delete the folder that the parent
            // still uses.
            _exit(0);
        }
        hasFinished = KillAtSystemCall(child, chosen);
        // A child that ends in round 0 never stopped, because tracing was refused.
        if (hasFinished && chosen == 0)
            GTEST_SKIP() << "This system does not let a test trace its child";

        SCOPED_TRACE(fmt::format("killed at system call {}", chosen));
        const Preferences next(file);
        EXPECT_EQ(next.GetString("PlayFabCustomId"), customId);
        const int fps = next.GetInt("Settings_FPS");
        EXPECT_TRUE(fps == 30 || fps == 60) << fps;
        EXPECT_EQ(next.HasKey("LastUsedHero"), fps == 60) << "one save or the other, never a mix";
        if (hasFinished)
            EXPECT_EQ(fps, 60);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "the next start found a torn file";
    }
}

TEST(PlatformTest, OnlyWebLinksOpen) {
    Platform platform;
    EXPECT_TRUE(platform.OpenUrl("https://example.com/terms?a=1"));
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:x", "https://a b", ""})
        EXPECT_FALSE(platform.OpenUrl(url)) << url;
}

TEST(InputTest, ATouchGoesThroughItsPhases) {
    Input input;
    const auto phaseAfter = [&](std::optional<PointerAction> action) {
        if (action)
            input.Inject(PointerEvent{*action, 3, {1, 2}});
        input.BeginFrame();
        return input.Touches().empty() ? std::nullopt : std::optional(input.Touches().front().phase);
    };
    EXPECT_EQ(phaseAfter(PointerAction::Down), TouchPhase::Began);
    EXPECT_EQ(phaseAfter({}), TouchPhase::Stationary);
    // The position is the same as before, so the phase comes from the action and not from a
    // distance.
    EXPECT_EQ(phaseAfter(PointerAction::Move), TouchPhase::Moved);
    EXPECT_EQ(phaseAfter(PointerAction::Up), TouchPhase::Ended);
    EXPECT_EQ(phaseAfter({}), std::nullopt);
}

TEST(InputTest, KeysPressOnceAndNeverReachTheGameFromATextField) {
    Input input;
    for (const bool firstTime : {true, false}) {
        // No release comes in between, so the second event is a repeat and not a new press.
        input.Inject(KeyEvent{Key::W});
        input.BeginFrame();
        EXPECT_EQ(input.WasPressed(Key::W), firstTime);
    }

    input.SetTextInputActive(true);
    input.Inject(KeyEvent{Key::Enter});
    input.BeginFrame();
    // W was never released, but an active text field ends the hold. Enter still arrives as an
    // event.
    EXPECT_FALSE(input.IsHeld(Key::W));
    EXPECT_EQ(input.Events().size(), 1u);
    input.SetTextInputActive(false);
    // No new frame has begun, so the Enter typed into the field must stay hidden after the field
    // closes.
    EXPECT_FALSE(input.WasPressed(Key::Enter));
}

} // namespace
} // namespace tolvaris
