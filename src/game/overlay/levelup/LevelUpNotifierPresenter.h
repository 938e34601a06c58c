#pragma once

#include "core/Ref.h"
#include "core/Task.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IFTUEManager;
class IPopupManager;
class ISceneNavigation;
class ITooltipManager;

/// Opens one popup for each level that the hero gains, outside fights and tutorial sequences.
class LevelUpNotifierPresenter final : public RefCounted {
public:
    /// Watches for the rest of the session.
    LevelUpNotifierPresenter(ClientState& clientState, IPopupManager& popupManager,
                             const ISceneNavigation& sceneNavigation, const IFTUEManager& ftueManager,
                             ITooltipManager& tooltipManager);

private:
    Task<> Run();
    bool MayInterrupt() const;
    Task<> Announce(int level);

    ClientState& clientState;
    IPopupManager& popupManager;
    const ISceneNavigation& sceneNavigation;
    const IFTUEManager& ftueManager;
    ITooltipManager& tooltipManager;
    /// The highest level already announced.
    int lastKnownLevel;
};

} // namespace tolvaris
