#pragma once

#include "core/Event.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

class CombatContext;
class CombatEnvironment;
class ISkillGridView;
class IWorldObjectViewManager;
class PerformTurn;

/// Shows the fights of a session, one after another. It decides nothing: every number comes from a turn's record.
class ICombatView : public virtual RefCounted {
public:
    Event<> speedButtonPressed;
    Event<> autoButtonPressed;

    virtual void SetSpeed(int speed) = 0;
    /// Removes the last fight's fighters and forgets what its playback waited for.
    virtual void ResetView() = 0;
    /// `environment` is null when it could not be loaded.
    virtual void Initialize(Ref<CombatEnvironment> environment, IWorldObjectViewManager& worldObjectViewManager) = 0;
    /// Builds the fighters. Fails unless the environment has a slot for each.
    virtual Task<> SetupCombat(std::shared_ptr<const CombatContext> context, std::int64_t localHeroId) = 0;
    /// Ends when everything that the turn started has played.
    virtual Task<> PerformTurn(std::shared_ptr<const tolvaris::PerformTurn> op) = 0;
    /// Switching it on also ends a wait for the spin button.
    virtual void SetAutoSpin(bool autoSpinEnabled) = 0;
    virtual void SetAutoSpinPip(bool status) = 0;
    /// Null when the wheel has no grid.
    virtual ISkillGridView* SkillGridView() const = 0;
};

} // namespace tolvaris
