#pragma once

#include "game/state/Forward.h"
#include "game/state/hero/ProgressionState.h"

namespace tolvaris {

class IXPBarView : public virtual RefCounted {
public:
    /// `maxXP` is 0 at the last level.
    virtual void UpdateXP(int level, int xp, int maxXP) = 0;
};

/// Keeps a bar on the hero's level and experience.
class XPBarPresenter final : public RefCounted {
public:
    XPBarPresenter(Ref<IXPBarView> view, const ProgressionState& progressionState,
                   const IBlueprintProvider& blueprintProvider);

    void Dispose() { subscriptions.Clear(); }

private:
    void Refresh();

    Ref<IXPBarView> view;
    const IBlueprintProvider& blueprintProvider;
    const ProgressionState::Entry& state;
    Subscriptions subscriptions;
};

} // namespace tolvaris
