/*
 * Tests the switching of scenes and screens by the order in which things happen. The scenes and
 * screens used here write their calls into a trail, to which the scene test adds log messages and
 * load events, and the trail is compared as a whole. Taking it with std::exchange empties it, so
 * the next expectation covers what has happened since.
 */
#include "core/Enum.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "game/ui/navigation/SceneNavigation.h"
#include "game/ui/navigation/ScreenManager.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;
using Trail = std::vector<std::string>;

// Refers to a trail that it does not own. The test declares the trail before the navigation, so it
// outlives the scenes held there.
struct NotingScene final : ISceneController {
    NotingScene(SceneName name, Trail& trail) : name(name), trail(trail) {}
    void Show() override { trail.push_back("show " + EnumName(name)); }
    void Hide() override { trail.push_back("hide " + EnumName(name)); }
    void Unload() override { trail.push_back("unload " + EnumName(name)); }
    SceneName GetSceneName() const override { return name; }

    SceneName name;
    Trail& trail;
};

// Each number makes a type of its own, as the screen manager tells screens apart by type. Hide
// returns the task given at construction, so a test decides when the hiding ends.
template <int number>
struct NotingScreen final : IScreenPresenter {
    NotingScreen(Trail& trail, Task<> hiding) : trail(trail), hiding(std::move(hiding)) {}
    Task<> Show() override {
        trail.push_back(fmt::format("show {}", number));
        return {};
    }
    Task<> Hide() override {
        trail.push_back(fmt::format("hide {}", number));
        return hiding;
    }

    Trail& trail;
    Task<> hiding;
};

TEST(SceneNavigation, ShowsOneSceneAtATimeAndRefusesWhatItCannotDo) {
    using enum SceneName;
    Trail trail;
    SceneNavigation navigation;
    const Subscription errors = Log::Listen([&](const LogEntry& entry) { trail.push_back(entry.message); });
    const Subscription loads = navigation.sceneLoaded.Subscribe([&] { trail.push_back("loaded"); });

    // World is added twice; the second is turned down and logged.
    for (const SceneName name : {Boot, World, Overlay, World})
        navigation.AddLoadedScene(MakeRef<NotingScene>(name, trail));
    navigation.GoToScene(Boot);
    navigation.UnloadScene(Boot);
    EXPECT_THAT(std::exchange(trail, {}), ElementsAre("Duplicate scene found World WorldSceneController", "show Boot",
                                                      "loaded", "Cant unload current scene"));

    navigation.GoToScene(World);
    navigation.UnloadScene(Boot);
    // A second unload of Boot leaves no trace, whereas going to it is logged and World is not
    // hidden for it.
    navigation.UnloadScene(Boot);
    navigation.GoToScene(Boot);
    EXPECT_THAT(std::exchange(trail, {}),
                ElementsAre("hide Boot", "show World", "loaded", "unload Boot", "No scene found: Boot"));

    for (const SceneName name : {Overlay, Overlay, None})
        navigation.SetOverlayScene(name);
    // World is current already and is hidden and shown again all the same. The overlay before it
    // was shown once for two equal calls, and None hid it.
    navigation.GoToScene(World);
    EXPECT_THAT(trail, ElementsAre("show Overlay", "hide Overlay", "hide World", "show World", "loaded"));
}

TEST(ScreenManager, ShowsTheNextScreenWhileTheLastStillHides) {
    Scheduler scheduler(DateTime::UnixEpoch());
    Trail trail;
    const CompletionSource<> hidden;
    ScreenManager screens;
    screens.RegisterScreen(MakeRef<NotingScreen<1>>(trail, hidden.GetTask()));
    screens.RegisterScreen(MakeRef<NotingScreen<2>>(trail, Task<>()));
    EXPECT_THROW(screens.RegisterScreen(MakeRef<NotingScreen<2>>(trail, Task<>())), ArgumentError);

    Ignore(screens.ChangeScreen<NotingScreen<1>>());
    // Screen 2 is shown while the hiding of screen 1 is still open. The change as a whole
    // completes together with that hiding.
    const Task<> change = screens.ChangeScreen<NotingScreen<2>>();
    EXPECT_THAT(std::exchange(trail, {}), ElementsAre("show 1", "hide 1", "show 2"));
    EXPECT_FALSE(change.IsCompleted());
    hidden.TrySetResult();
    EXPECT_TRUE(change.IsCompleted());

    // Screen 3 was not registered, yet screen 2 is hidden for it, and ClearScreen then finds
    // nothing left to hide.
    Ignore(screens.ChangeScreen<NotingScreen<3>>());
    Ignore(screens.ClearScreen());
    EXPECT_THAT(trail, ElementsAre("hide 2")) << "an unknown screen leaves none";
}

} // namespace
} // namespace tolvaris
