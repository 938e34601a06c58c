#pragma once

#include "game/startup/StartupServices.h"
#include "game/ui/navigation/SceneController.h"

namespace tolvaris {

/// What hero selection and hero creation share: each waits for the player's choice, then leads to the other or into
/// the World, and unloads itself.
class HeroChoiceScene : public SceneControllerBase {
public:
    /// Loads and initialises one of the two scenes.
    static Task<> Load(SceneManager* scenes, SceneName sceneName, const StartupServices* services,
                       SignedInServices signedIn);

    void Initialize(const StartupServices& startupServices, const SignedInServices& signedInServices);

protected:
    /// Builds the screen's presenter and gives the scene that the player asks for.
    virtual Task<SceneName> WaitForScene(ClientState& clientState, const SignedInServices& signedIn) = 0;

private:
    Task<> Run(const StartupServices* services, SignedInServices signedIn);

    /// Tells the player that the session could not be loaded.
    Ref<SceneObject> loadFailureNotice;
    SCENE_MEMBERS(HeroChoiceScene, Component, loadFailureNotice)
};

} // namespace tolvaris
