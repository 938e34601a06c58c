#pragma once

#include "combat/CombatEngine.h"
#include "core/Event.h"
#include "game/state/Forward.h"

#include <cstdint>
#include <memory>

namespace tolvaris {

class CombatContext;
class CombatEnvironment;
class ISkillGridView;
class ITooltipManager;
class IWorldObjectViewManager;
class LoadingScreenPresenter;
class PerformTurn;
class Scheduler;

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

/// What the fights of a session share. The cover and the tooltips are optional.
struct CombatServices {
    ClientState& clientState;
    IWorldObjectViewManager& worldObjectViewManager;
    Preferences& preferences;
    Scheduler& clock;
    LoadingScreenPresenter* loadingScreenPresenter = nullptr;
    ITooltipManager* tooltipManager = nullptr;
};

/// Runs one fight: computes a turn, has the view play it, and so on. Also keeps the speed and auto-spin settings.
class CombatPresenter final : public RefCounted {
public:
    static constexpr const char* CombatSpeedKey = "CombatSpeed";
    static constexpr const char* AutoSpinKey = "AutoSpin";
    static constexpr const char* UseAutoSpinKey = "UseAutoSpin";

    /// `environment` is null when it could not be loaded.
    CombatPresenter(Ref<ICombatView> view, CombatSetup combatSetup, CombatEnvironment* environment,
                    const CombatServices& services);

    /// Hides the loading cover and plays the fight. The engine is not done after 100 turns or a failed turn.
    /// A fight that cannot be staged, for want of an environment or a slot, is logged and computed without being shown.
    /// Fails with `OperationCanceledError` when the next fight takes the stage first: the stage is that fight's then.
    Task<CombatEngine> PerformCombatSequence();
    void Dispose() { subscriptions.Clear(); }

private:
    Task<bool> TrySetupCombat(CombatEngine engine);
    /// False when the next fight has taken the stage before this one's end.
    Task<bool> PlayTurns(CombatEngine engine, bool isShown);

    void SetSpeed(int speed);
    void SetAutoSpin(bool autoSpin);
    void TryShowAutoSpinPip();
    void OnSpeedButtonPressed();
    void OnAutoSpinPressed();
    void OnSkillHoldStarted(const BlueprintPtr<CombatSkillBlueprint>& skillBlueprint, const CombatUnit* unit);

    Ref<ICombatView> view;
    CombatSetup combatSetup;
    CombatServices services;
    std::int64_t localHeroId;
    Subscriptions subscriptions;
};

} // namespace tolvaris
