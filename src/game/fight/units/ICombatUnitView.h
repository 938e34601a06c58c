#pragma once

#include "combat/CombatUnit.h"
#include "core/Task.h"

namespace tolvaris {

class CombatContext;
class CombatUnitBarView;
class CombatUnitSlot;
class ICombatEffectLabels;
class IWorldObjectViewManager;

/// One fighter on screen.
class ICombatUnitView : public virtual RefCounted {
public:
    /// The engine's unit, which is a whole turn ahead of what shows.
    virtual const CombatUnit& Unit() const = 0;
    /// The bar is optional.
    virtual void Initialize(std::shared_ptr<const CombatContext> context, const CombatUnit& unit,
                            const CombatUnitSlot& slot, IWorldObjectViewManager& worldObjectViewManager,
                            Ref<ICombatEffectLabels> combatEffectLabels, Ref<CombatUnitBarView> ui) = 0;
    /// Takes over the engine's state, and logs an error if the health shown was not the engine's.
    virtual void ResetState() = 0;
    /// Runs the initiative bar to a new value, for as long as the engine's steps take.
    virtual Task<> AdvanceTime(int steps, int initiative) = 0;
};

} // namespace tolvaris
