#pragma once

#include "core/Ref.h"
#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IFTUEManager;
class IPopupManager;
class ISceneNavigation;

/// Opens one popup for each level that the hero gains, outside fights and tutorial sequences.
class LevelUpNotifierPresenter final : public RefCounted {
public:
    /// Watches for the rest of the session.
    LevelUpNotifierPresenter(const ClientState& clientState, IPopupManager& popupManager,
                             const ISceneNavigation& sceneNavigation, const IFTUEManager& ftueManager);

private:
    Task<> Run();
    bool MayInterrupt() const;
    Task<> Announce(int level);

    const ClientState& clientState;
    IPopupManager& popupManager;
    const ISceneNavigation& sceneNavigation;
    const IFTUEManager& ftueManager;
    /// The highest level already announced.
    int lastKnownLevel;
};

} // namespace tolvaris
