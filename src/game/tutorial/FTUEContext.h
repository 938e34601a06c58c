#pragma once

namespace tolvaris {

class ClientState;
class IFTUEManager;
class IPopupManager;
class ISceneNavigation;

/// The services of the session that every sequence works with.
struct FTUEContext {
    ClientState& clientState;
    ISceneNavigation& sceneNavigation;
    IPopupManager& popupManager;
    IFTUEManager& ftueManager;
};

} // namespace tolvaris
