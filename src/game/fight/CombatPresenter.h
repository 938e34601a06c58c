#pragma once

#include "combat/CombatEngine.h"
#include "core/Event.h"
#include "game/state/Forward.h"

namespace tolvaris {

class CombatEnvironment;
class ICombatView;
class ITooltipManager;
class IWorldObjectViewManager;
class LoadingScreenPresenter;
class Scheduler;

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
