#pragma once

#include "core/Cancellation.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IFTUEManager;
class IPopupManager;
class ISceneNavigation;

/// Opens one popup for each level that the hero gains, outside fights and tutorial sequences.
class LevelUpNotifierPresenter final : public RefCounted {
public:
    /// Watches until `Stop`.
    LevelUpNotifierPresenter(const ClientState& clientState, IPopupManager& popupManager,
                             const ISceneNavigation& sceneNavigation, const IFTUEManager& ftueManager);

    void Stop() { stop.Cancel(); }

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
    CancellationSource stop;
};

} // namespace tolvaris
