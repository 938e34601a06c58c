#pragma once

#include "game/state/Forward.h"
#include "game/ui/navigation/SceneController.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class CampaignScreenView;
class QuestScreenPresenter;
class QuestsScreenView;
class ReputationScreenView;

/// The quest log as a scene of its own, opened from a quest bar. Back returns to that bar's scene.
class QuestsSceneController final : public SceneController<SceneName::Quests> {
public:
    void Initialize(ISceneNavigation& sceneNavigation, const ClientState& clientState);
    void Hide() override;

private:
    void OnDestroyed() override;

    Ref<QuestsScreenView> questScreenView;
    Ref<CampaignScreenView> campaignScreenView;
    Ref<ReputationScreenView> reputationScreenView;
    SCENE_MEMBERS(QuestsSceneController, Component, questScreenView, campaignScreenView, reputationScreenView)

    ScreenManager screenManager;
    Ref<QuestScreenPresenter> questScreenPresenter;
    SceneName previousScene = SceneName::World;
};

} // namespace tolvaris
