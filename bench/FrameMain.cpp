// The whole game's frame in a crowded zone, against the sandbox server and without the rasteriser.

#include "core/Guid.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderSystem.h"
#include "game/app/Application.h"
#include "game/overlay/AnnouncementView.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/objects/WorldObjectView.h"
#include "tests/support/SandboxHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace tolvaris {
namespace {

constexpr double frameSeconds = 1.0 / 30;
constexpr int warmUpFrames = 150;
constexpr int defaultMeasuredFrames = 150;
constexpr std::int64_t zoneId = 1;
constexpr Id<AreaBlueprint> meadow{19};
constexpr float zoneRadius = 44;

struct Crowd {
    int heroes;
    int objects;
};

struct Figures {
    double milliseconds = 0;
    /// The frame that only one in a hundred exceeds: work done now and then, in one frame, shows here and not in the
    /// median, and it is what drops a frame on a phone.
    double worstMilliseconds = 0;
    int drawCalls = 0;
    /// The median of the warm-up's frames after which the arrival banner is in sight, while the crowd still comes in
    /// around the hero; none when no banner showed.
    std::optional<double> bannerMilliseconds;
};

double Median(std::vector<double> milliseconds) {
    std::ranges::sort(milliseconds);
    return milliseconds[milliseconds.size() / 2];
}

/// The 99th percentile, the nearest of the measured frames to it.
double Percentile99(std::vector<double> milliseconds) {
    std::ranges::sort(milliseconds);
    const std::size_t rank = (milliseconds.size() * 99 + 99) / 100;
    return milliseconds[std::min(milliseconds.size(), std::max<std::size_t>(rank, 1)) - 1];
}

Vector3f RandomPlace(NoiseSequence& noise) {
    return {noise.Between(-zoneRadius, zoneRadius), 0, noise.Between(-zoneRadius, zoneRadius)};
}

/// The starter world, with copies of its first zone's objects strewn over that zone until it has this many.
BlueprintCollection CrowdedWorld(int objects, NoiseSequence& noise) {
    BlueprintCollection world = StarterWorld();
    BlueprintList<WorldObjectInstanceBlueprint> originals = world.worldObjectInstances;
    std::erase_if(originals, [](const auto& instance) { return instance->zoneId != zoneId; });
    for (auto i = std::ssize(originals); i < objects; ++i) {
        WorldObjectInstanceBlueprint copy = *originals[static_cast<std::size_t>(i) % originals.size()];
        copy.id = 10'000 + i;
        copy.seed += i * 37;
        copy.position = RandomPlace(noise);
        world.Add(copy);
    }
    return world;
}

/// A returning player, who stands in the middle of the zone.
void PreparePlayer(SandboxHost& host, const std::string& dataFolder) {
    const std::string customId = Guid::NewGuid().ToString();
    const std::int64_t heroId = host.controls.CreateHero(host.server.accounts.UserOf(customId), "Maren");
    host.controls.Place(heroId, meadow, {-1, 0, -6});

    Preferences preferences(dataFolder + "/preferences.txt");
    preferences.SetString("PlayFabCustomId", customId);
    preferences.SetString("AgreedToTermsOfService", host.Now().ToString());
    preferences.SetString("LastUsedHero", std::to_string(heroId));
    preferences.Save();
}

/// Heroes who each walk from one end of the zone to the other, for longer than the measurement takes.
void AddWalkers(sandbox::Controls& controls, int count, NoiseSequence& noise) {
    constexpr HeroClass classes[] = {HeroClass::Warrior, HeroClass::Mage, HeroClass::Hunter};
    for (int i = 0; i < count; ++i) {
        const auto hero = controls.AddScriptedHero(fmt::format("Walker{}", i), classes[i % std::size(classes)]);
        controls.Place(hero, meadow, RandomPlace(noise));
        controls.Walk(hero, RandomPlace(noise), (warmUpFrames + defaultMeasuredFrames) * frameSeconds + 1);
    }
}

/// With `announce`, says on the error stream when the measured frames begin, and waits a moment for a profiler.
Figures Measure(Crowd crowd, int measuredFrames, bool announce = false) {
    const auto dataFolder = std::filesystem::temp_directory_path() / ("tolvaris-bench-" + Guid::NewGuid().ToString());
    std::filesystem::create_directories(dataFolder);
    const ScopeGuard removeData([&] { std::filesystem::remove_all(dataFolder); });

    NoiseSequence noise;
    SandboxHost host({}, CrowdedWorld(crowd.objects, noise));
    PreparePlayer(host, dataFolder);
    Application game({.platform = {.graphics = GraphicsMode::None, .dataFolder = dataFolder},
                      .virtualClock = host.Now(),
                      .virtualFrameSeconds = frameSeconds},
                     {}, &host.network);
    Engine& engine = game.GetEngine();

    // The server's share of the frame is not timed.
    const auto runFrame = [&] {
        host.Advance(frameSeconds);
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int frame = 0; game.Navigation().CurrentScene() != SceneName::World; ++frame) {
        if (frame > 60 / frameSeconds)
            throw InvalidOperationError("The world did not load.");
        runFrame();
    }
    AddWalkers(host.controls, crowd.heroes, noise);
    const Ref<AnnouncementView> banner = engine.Scenes().Find<AnnouncementView>();
    std::vector<double> withBanner;
    for (int frame = 0; frame < warmUpFrames; ++frame)
        if (const double milliseconds = runFrame(); banner && banner->ShownRect())
            withBanner.push_back(milliseconds);
    if (std::ssize(engine.Scenes().FindAll<HeroView>()) != crowd.heroes ||
        std::ssize(engine.Scenes().FindAll<WorldObjectView>()) != crowd.objects)
        throw InvalidOperationError("The crowd did not arrive.");

    if (announce) {
        fmt::print(stderr, "measuring\n");
        std::fflush(stderr);
        // Between frames, so that a profiler that collects only inside them starts outside one.
        std::this_thread::sleep_for(std::chrono::seconds(5));
    }
    Figures figures;
    if (!withBanner.empty())
        figures.bannerMilliseconds = Median(std::move(withBanner));
    std::vector<double> milliseconds;
    for (int frame = 0; frame < measuredFrames; ++frame) {
        milliseconds.push_back(runFrame());
        figures.drawCalls = std::max<int>(figures.drawCalls, engine.Rendering().Stats().drawCalls);
    }
    figures.worstMilliseconds = Percentile99(milliseconds);
    figures.milliseconds = Median(std::move(milliseconds));
    return figures;
}

} // namespace
} // namespace tolvaris

// With "normal" or "tenfold" (and a number of frames to measure), only that crowd, for a profiler.
int main(int argc, char** argv) {
    const std::string_view only = argc > 1 ? argv[1] : "";
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : tolvaris::defaultMeasuredFrames;
    if (only == "normal" || only == "tenfold") {
        const bool tenfold = only == "tenfold";
        const auto figures = tolvaris::Measure(tenfold ? tolvaris::Crowd{.heroes = 1000, .objects = 5000}
                                                       : tolvaris::Crowd{.heroes = 100, .objects = 500},
                                               frames, true);
        fmt::print("frame.{0}cpu_ms {1:.2f}\nframe.{0}p99_cpu_ms {2:.2f}\n", tenfold ? "tenfold_" : "",
                   figures.milliseconds, figures.worstMilliseconds);
        return 0;
    }
    const auto crowded = tolvaris::Measure({.heroes = 100, .objects = 500}, frames);
    fmt::print("frame.cpu_ms {:.2f}\nframe.p99_cpu_ms {:.2f}\nframe.draw_calls {}\n", crowded.milliseconds,
               crowded.worstMilliseconds, crowded.drawCalls);
    if (crowded.bannerMilliseconds)
        fmt::print("frame.banner_cpu_ms {:.2f}\n", *crowded.bannerMilliseconds);
    const auto packed = tolvaris::Measure({.heroes = 1000, .objects = 5000}, frames);
    fmt::print("frame.tenfold_cpu_ms {:.1f}\nframe.tenfold_p99_cpu_ms {:.1f}\nframe.crowd_growth {:.1f}\n",
               packed.milliseconds, packed.worstMilliseconds, packed.milliseconds / crowded.milliseconds);
}
