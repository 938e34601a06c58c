/*
 * Ties the hero selection screen to the flow in HeroChoiceScene. It holds both the view, which
 * comes from the scene, and the presenter that WaitForScene makes for it.
 */
#pragma once

#include "game/startup/heroes/HeroChoiceScene.h"

namespace tolvaris {

class SelectHeroScreenPresenter;
class SelectHeroScreenView;

class SelectHeroSceneController final : public HeroChoiceScene {
public:
    SceneName GetSceneName() const override { return SceneName::SelectHero; }

private:
    Task<SceneName> WaitForScene(ClientState& clientState, const SignedInServices& signedIn) override;

    Ref<SelectHeroScreenView> screenView;
    SCENE_MEMBERS(SelectHeroSceneController, HeroChoiceScene, screenView)

    Ref<SelectHeroScreenPresenter> screenPresenter;
};

} // namespace tolvaris
