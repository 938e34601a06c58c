/*
 * Ties the hero creation screen to the flow in HeroChoiceScene, which calls WaitForScene and acts
 * on the scene it yields. The view comes from the scene, the presenter is made at run time.
 */
#pragma once

#include "game/startup/heroes/HeroChoiceScene.h"

namespace tolvaris {

class CreateHeroScreenPresenter;
class CreateHeroScreenView;

class CreateHeroSceneController final : public HeroChoiceScene {
public:
    SceneName GetSceneName() const override { return SceneName::CreateHero; }

private:
    Task<SceneName> WaitForScene(ClientState& clientState, const SignedInServices& signedIn) override;

    Ref<CreateHeroScreenView> screenView;
    SCENE_MEMBERS(CreateHeroSceneController, HeroChoiceScene, screenView)

    Ref<CreateHeroScreenPresenter> screenPresenter;
};

} // namespace tolvaris
