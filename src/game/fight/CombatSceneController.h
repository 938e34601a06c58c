#pragma once

#include "game/fight/CombatPresenter.h"
#include "game/fight/ICombatRunner.h"
#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

class BottomBarPresenter;
class CombatView;

/// The Combat scene. It keeps one environment loaded from fight to fight, and makes each fight's presenter.
class CombatSceneController final : public SceneController<SceneName::Combat>, public ICombatRunner {
public:
    void Initialize(ClientState& clientState, IWorldObjectViewManager& worldObjectViewManager,
                    BottomBarPresenter& bottomBar, LoadingScreenPresenter* loadingScreenPresenter,
                    ITooltipManager* tooltipManager, IAnalyticsManager& analytics);

    void Show() override;
    void Hide() override;
    Task<Ref<CombatPresenter>> PrepareCombat(CombatSetup setup) override;

private:
    /// The keys P and O speed the game up and slow it down.
    void OnUpdate() override;
    /// Gives null, after logging why, when the scene is missing or holds no environment.
    Task<Ref<CombatEnvironment>> LoadEnvironment(std::string name);
    Task<Ref<Scene>> TryLoadScene(std::string name);

    Ref<CombatView> combatView;
    SCENE_MEMBERS(CombatSceneController, Component, combatView)

    std::optional<CombatServices> services;
    BottomBarPresenter* bottomBarPresenter = nullptr;
    IAnalyticsManager* analyticsManager = nullptr;
    Ref<CombatEnvironment> activeEnvironment;
    /// Becomes the active scene again after the fight, or the world's new objects would be unloaded with the scenery.
    WeakRef<Scene> sceneBeforeFight;
};

} // namespace tolvaris
