#pragma once

#include "combat/CombatSetup.h"
#include "core/Task.h"

namespace tolvaris {

class CombatPresenter;

class ICombatRunner : public virtual RefCounted {
public:
    /// Loads the fight's environment and makes its presenter.
    virtual Task<Ref<CombatPresenter>> PrepareCombat(CombatSetup setup) = 0;
};

} // namespace tolvaris
