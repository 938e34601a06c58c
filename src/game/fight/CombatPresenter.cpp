/*
 * Steps one fight through the engine and has the view play each turn before the next is computed.
 * The stage is set and the saved settings are applied before the loading cover hides; then turns
 * run until the fight ends, a turn fails or another fight takes the stage. Speed and auto-spin are
 * kept in the preferences, not in the presenter: the button handlers read them there and write
 * through the same setters that a starting fight uses.
 */
#include "game/fight/CombatPresenter.h"

#include "combat/FightLength.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/platform/Preferences.h"
#include "game/fight/environment/CombatEnvironment.h"
#include "game/skills/SkillGridView.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/tooltips/ITooltipManager.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

/// Game seconds before the first turn and after the last.
constexpr double pause = 0.5;
// The saved speed is a choice and not a factor: 1 runs the clock at 1.5, and 2 at 2.5.
constexpr float normalTimeScale = 1.5f;
constexpr float fastTimeScale = 2.5f;

// The views point into the setup's own names, so the joined text is made into a string of its own
// before returning. Units A and B give "A - B".
std::string NamesOf(const CombatSetup& setup) {
    std::vector<std::string_view> names;
    for (const CombatUnitConfig& unit : setup.units)
        names.push_back(unit.name);
    return fmt::to_string(fmt::join(names, " - "));
}

} // namespace

CombatPresenter::CombatPresenter(Ref<ICombatView> view, CombatSetup combatSetup, CombatEnvironment* environment,
                                 const CombatServices& services)
    : view(view), combatSetup(std::move(combatSetup)), services(services),
      localHeroId(services.clientState.CurrentHeroId()) {
    view->Initialize(environment, services.worldObjectViewManager);
    // The view is shared by a session's fights, so these last only until Dispose; without that, a
    // press during a later fight could still reach this presenter.
    subscriptions += view->speedButtonPressed.Subscribe(this, &CombatPresenter::OnSpeedButtonPressed);
    subscriptions += view->autoButtonPressed.Subscribe(this, &CombatPresenter::OnAutoSpinPressed);
    if (ISkillGridView* const grid = view->SkillGridView())
        subscriptions += grid->holdStarted.Subscribe(this, &CombatPresenter::OnSkillHoldStarted);
}

Task<CombatEngine> CombatPresenter::PerformCombatSequence() {
    Log::Info("Starting combat {}", NamesOf(combatSetup));
    view->ResetView();
    // Passed on by value below, but the copies share the context behind its pointer, so the turns
    // that PlayTurns performs show in the engine returned here.
    const CombatEngine engine(combatSetup, nullptr, *services.clientState.statsCalculator);
    const bool isShown = co_await TrySetupCombat(engine);

    // Set up before the speed changes, so that an exception from here on also puts the clock back
    // to 1.
    ScopeGuard restoreTime([this] { services.clock.SetTimeScale(1); });
    SetSpeed(services.preferences.GetInt(CombatSpeedKey, 1));
    SetAutoSpin(services.preferences.GetInt(AutoSpinKey, 0) == 1);
    TryShowAutoSpinPip();
    if (services.loadingScreenPresenter)
        co_await services.loadingScreenPresenter->Hide();

    co_await Delay(pause);
    if (!co_await PlayTurns(engine, isShown)) {
        // The stage and the clock belong to the next fight now, and this one has no ending to show or judge.
        restoreTime.Dismiss();
        throw OperationCanceledError();
    }
    co_await Delay(pause);
    co_return engine;
}

// False means that the fight goes on unseen, not that it is called off.
Task<bool> CombatPresenter::TrySetupCombat(CombatEngine engine) {
    try {
        co_await view->SetupCombat(engine.context, localHeroId);
        co_return true;
    } catch (const std::exception&) {
        // The server has fought this fight already, and its outcome must still be claimed.
        Log::Exception();
        // Clears whatever fighters were built before the failure.
        view->ResetView();
        co_return false;
    }
}

Task<bool> CombatPresenter::PlayTurns(CombatEngine engine, bool isShown) {
    try {
        do {
            // Runs at least once. With nothing to show, the loop never waits and computes the
            // whole fight in one go.
            const auto turn = engine.PerformNextTurn();
            if (isShown)
                co_await view->PerformTurn(turn);
        } while (!IsFightOver(engine.context->state));
    } catch (const OperationCanceledError&) {
        // Handled apart from other failures, which return true and so let the sequence finish with
        // the engine as it stands.
        Log::Info("The fight's playback was cut short");
        co_return false;
    } catch (const std::exception&) {
        Log::Exception();
    }
    co_return true;
}

void CombatPresenter::SetSpeed(int speed) {
    // Any saved value but 1 counts as fast, and the next press of the button brings it back to 1.
    services.clock.SetTimeScale(speed == 1 ? normalTimeScale : fastTimeScale);
    services.preferences.SetInt(CombatSpeedKey, speed);
    view->SetSpeed(speed);
}

void CombatPresenter::OnSpeedButtonPressed() {
    SetSpeed(services.preferences.GetInt(CombatSpeedKey, 1) == 1 ? 2 : 1);
}

void CombatPresenter::SetAutoSpin(bool autoSpin) {
    services.preferences.SetInt(AutoSpinKey, autoSpin ? 1 : 0);
    view->SetAutoSpin(autoSpin);
}

void CombatPresenter::OnAutoSpinPressed() {
    Preferences& preferences = services.preferences;
    // Read before SetAutoSpin overwrites it.
    const bool wasOn = preferences.GetInt(AutoSpinKey, 0) == 1;
    SetAutoSpin(!wasOn);
    if (wasOn)
        return;
    view->SetAutoSpinPip(false);
    if (IAnalyticsManager* const analytics = services.clientState.analyticsManager)
        analytics->TrackFunnelEvent("use_auto_combat");
    // Marks the first use for good and saves it at once, so the pip stays away from then on; the
    // event above is sent at every switching on.
    if (preferences.GetInt(UseAutoSpinKey, 0) == 0) {
        preferences.SetInt(UseAutoSpinKey, 1);
        preferences.Save();
    }
}

void CombatPresenter::TryShowAutoSpinPip() {
    // From level 2 on, until auto-spin has been switched on once.
    if (services.clientState.HeroLevel() > 1 && services.preferences.GetInt(UseAutoSpinKey, 0) == 0)
        view->SetAutoSpinPip(true);
}

void CombatPresenter::OnSkillHoldStarted(const BlueprintPtr<CombatSkillBlueprint>& skillBlueprint,
                                         const CombatUnit* unit) {
    // The tooltip is given a pointer into the unit's own config, not a copy of the stats; without
    // a unit there is nothing to point at, and the hold is ignored.
    if (services.tooltipManager && unit)
        services.tooltipManager->ShowSkillInfo(skillBlueprint, &unit->config->stats);
}

} // namespace tolvaris
