// The work of a returning player's start, from launch until the World is uncovered, on the virtual clock and without
// the rasteriser. The in-process server's share is not timed, nor are the waits that the virtual clock skips.

#include "core/Guid.h"
#include "core/ScopeGuard.h"
#include "game/app/Application.h"
#include "game/app/OverlaySceneController.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "tests/support/SandboxHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace tolvaris {
namespace {

constexpr double frameSeconds = 1.0 / 30;
constexpr int measuredStarts = 7;

void PrepareReturningPlayer(SandboxHost& host, const std::string& dataFolder) {
    const std::string customId = Guid::NewGuid().ToString();
    const std::int64_t heroId = host.controls.CreateHero(host.server.accounts.UserOf(customId), "Maren");
    Preferences preferences(dataFolder + "/preferences.txt");
    preferences.SetString("PlayFabCustomId", customId);
    preferences.SetString("AgreedToTermsOfService", host.Now().ToString());
    preferences.SetString("LastUsedHero", std::to_string(heroId));
    for (const char* sequence :
         {"FTUE_EquipItem", "FTUE_EquipSkill", "FTUE_UseQuestLocateButton", "FTUE_UseQuickIdle", "FTUE_UseWorldMap"})
        preferences.SetInt(sequence, 1);
    preferences.Save();
}

bool IsInTheWorld(Application& game) {
    ISceneNavigation& navigation = game.Navigation();
    const auto* overlay = dynamic_cast<OverlaySceneController*>(navigation.CurrentOverlayScene());
    return navigation.CurrentScene() == SceneName::World && overlay && overlay->LoadingScreen().IsFullyHidden();
}

/// Milliseconds of the client's work, and its frames.
std::pair<double, int> Start(SandboxHost& host, const std::string& dataFolder) {
    using Clock = std::chrono::steady_clock;
    Clock::duration work{};
    auto start = Clock::now();
    Application game({.platform = {.graphics = GraphicsMode::None, .dataFolder = dataFolder},
                      .virtualClock = host.Now(),
                      .virtualFrameSeconds = frameSeconds},
                     {}, &host.network);
    work += Clock::now() - start;
    int frames = 0;
    for (; !IsInTheWorld(game); ++frames) {
        if (frames > 60 / frameSeconds)
            throw InvalidOperationError("The world did not load.");
        host.Advance(frameSeconds);
        start = Clock::now();
        game.GetEngine().RunFrame();
        work += Clock::now() - start;
    }
    return {std::chrono::duration<double, std::milli>(work).count(), frames};
}

void Run() {
    const auto dataFolder = std::filesystem::temp_directory_path() / ("tolvaris-bench-" + Guid::NewGuid().ToString());
    std::filesystem::create_directories(dataFolder);
    const ScopeGuard removeData([&] { std::filesystem::remove_all(dataFolder); });
    SandboxHost host;
    PrepareReturningPlayer(host, dataFolder);

    // The first start fills the cache of game data that a returning player has.
    Start(host, dataFolder);
    std::vector<double> milliseconds;
    int frames = 0;
    for (int run = 0; run < measuredStarts; ++run) {
        const auto [work, count] = Start(host, dataFolder);
        milliseconds.push_back(work);
        frames = count;
    }
    std::ranges::sort(milliseconds);
    fmt::print("start.to_world_ms {:.1f}\nstart.to_world_frames {}\n", milliseconds[measuredStarts / 2], frames);
}

} // namespace
} // namespace tolvaris

int main() {
    tolvaris::Run();
}
