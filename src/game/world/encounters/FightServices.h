#pragma once

#include "core/Task.h"
#include "game/state/Forward.h"

#include <string>

namespace tolvaris {

class ICombatManager;
class IPopupManager;
class ISceneNavigation;
class LoadingScreenPresenter;
enum class HeroActivityType : std::int32_t;

/// What fights with encounters need of the session, and the steps that are the same alone and in a group.
struct FightServices {
    IPopupManager& popupManager;
    IGameClient& client;
    ClientState& clientState;
    ICombatManager& combatManager;
    ISceneNavigation& sceneNavigation;
    LoadingScreenPresenter& loadingScreenPresenter;

    /// Each tells the player why not before it answers false.
    bool CheckEnergy(int energyCost) const;
    bool CheckHealth() const;

    /// Tells the server without waiting for it.
    void SetActivity(HeroActivityType type) const;
    /// Both show the text literally; the second ends when the player has closed it.
    Task<> ShowMessage(std::string text) const;
    Task<> ShowMessageUntilClosed(std::string text) const;
    /// Leaves the cover up, for the World to take away.
    Task<> ReturnToWorld() const;
};

} // namespace tolvaris
