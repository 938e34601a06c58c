#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

class ICombatManager;
class IPopupManager;
class ISceneNavigation;
class LoadingScreenPresenter;

/// What the hub's screens and the duel need of their session, all of which outlives them.
struct HubServices {
    ISceneNavigation& sceneNavigation;
    IGameClient& client;
    ClientState& clientState;
    IPopupManager& popupManager;
    ICombatManager& combatManager;
    LoadingScreenPresenter& loadingScreenPresenter;
};

} // namespace tolvaris
