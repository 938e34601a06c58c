/*
 * Shows and hides the Combat scene and prepares the scenery for each fight. Initialize must come
 * first, because Show, Hide and PrepareCombat use the pointers and services it stores. Show
 * remembers the scene that was active, PrepareCombat then makes the environment's scene the active
 * one, and Hide restores the remembered scene. Hide only switches the environment off, so a next
 * fight with the same environment name needs no loading.
 */
#include "game/fight/CombatSceneController.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/fight/view/CombatView.h"
#include "game/overlay/BottomBarPresenter.h"
#include "game/state/analytics/IAnalyticsManager.h"

namespace tolvaris {
namespace {

// The camera is fitted to this number: two units against three give 3, and a setup without units
// gives 0.
int LargerTeamSize(const CombatSetup& setup) {
    const auto sizeOf = [&](CombatTeam team) { return std::ranges::count(setup.units, team, &CombatUnitConfig::team); };
    return static_cast<int>(std::max(sizeOf(CombatTeam::TeamOne), sizeOf(CombatTeam::TeamTwo)));
}

} // namespace

void CombatSceneController::Initialize(ClientState& clientState, IWorldObjectViewManager& worldObjectViewManager,
                                       BottomBarPresenter& bottomBar, LoadingScreenPresenter* loadingScreenPresenter,
                                       ITooltipManager* tooltipManager, IAnalyticsManager& analytics) {
    services.emplace(clientState, worldObjectViewManager, GetPlatform().GetPreferences(), Clock(),
                     loadingScreenPresenter, tooltipManager);
    bottomBarPresenter = &bottomBar;
    analyticsManager = &analytics;
    SetActive(false);
}

void CombatSceneController::Show() {
    bottomBarPresenter->SetVisible(false);
    analyticsManager->TrackFunnelEvent("combat_entered");
    // Taken before PrepareCombat switches the active scene; taken later, it would be the
    // environment's own scene.
    sceneBeforeFight = &Scenes().ActiveScene();
    if (activeEnvironment)
        activeEnvironment->SetActive(true);
    SetActive(true);
}

void CombatSceneController::Hide() {
    bottomBarPresenter->SetVisible(true);
    if (activeEnvironment)
        activeEnvironment->SetActive(false);
    SetActive(false);
    // Undoes the speed set by the keys in OnUpdate, which would otherwise outlast the fight.
    Clock().SetTimeScale(1);
    if (const Ref<Scene> scene = sceneBeforeFight.Lock(); scene && scene->IsLoaded())
        Scenes().SetActiveScene(*scene);
}

void CombatSceneController::OnUpdate() {
    const Input& input = GetPlatform().GetInput();
    // From 1 the speed goes to 1.5, 2.25 and so on, and reaches the cap of 10 at the sixth press.
    // One step up and one down give 1.05, not 1.
    if (input.WasPressed(Key::P))
        Clock().SetTimeScale(std::min(Clock().TimeScale() * 1.5f, 10.0f));
    if (input.WasPressed(Key::O))
        Clock().SetTimeScale(std::max(Clock().TimeScale() * 0.7f, 0.1f));
}

Task<Ref<CombatPresenter>> CombatSceneController::PrepareCombat(CombatSetup setup) {
    const Ref<CombatEnvironment> environment = co_await LoadEnvironment(setup.environment);
    if (environment) {
        Scenes().SetActiveScene(*environment->Object().GetScene());
        environment->AdjustCamera(LargerTeamSize(setup));
    }
    co_return MakeRef<CombatPresenter>(combatView, std::move(setup), environment, services.value());
}

Task<Ref<CombatEnvironment>> CombatSceneController::LoadEnvironment(std::string name) {
    if (activeEnvironment && activeEnvironment->Name() == name)
        co_return activeEnvironment;
    // The member is cleared before the wait, so it never refers to an environment that is being
    // unloaded, and it stays null if the unloading throws.
    if (const Ref<CombatEnvironment> last = std::exchange(activeEnvironment, nullptr))
        co_await Scenes().UnloadAsync(last->Object().GetScene());

    const Ref<Scene> scene = co_await TryLoadScene(name);
    activeEnvironment = scene ? scene->Find<CombatEnvironment>() : nullptr;
    if (!activeEnvironment) {
        Log::Error("Failed to load combat environment: {}", name);
        // With no environment found in it, no member refers to this scene, so it would stay loaded
        // unless it is dropped here.
        if (scene)
            Scenes().Unload(*scene);
    } else if (activeEnvironment->Name() != name) {
        Log::Error("Invalid environment loaded. Was {} but expected {}", activeEnvironment->Name(), name);
    }
    co_return activeEnvironment;
}

Task<Ref<Scene>> CombatSceneController::TryLoadScene(std::string name) {
    try {
        co_return co_await Scenes().LoadAsync(std::move(name));
    } catch (const Error&) {
        Log::Exception();
        co_return nullptr;
    }
}

} // namespace tolvaris
