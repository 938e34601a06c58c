/*
 * Takes one hero through a group fight that the server has already decided. PerformGroupFight
 * fetches the outcome and picks the hero's part of it into a Share, which then passes through the
 * replay, the reward and the review. The replay fills in the engine or marks the share as cut
 * short, and the later steps go by that. The replay decides nothing about the reward, which comes
 * from the server's outcome alone.
 */
#include "game/world/encounters/GroupFightFlow.h"

#include "client/IGameClient.h"
#include "combat/TurnHashCheck.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "game/fight/CombatPresenter.h"
#include "game/fight/ICombatManager.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/WalletState.h"
#include "game/state/time/IServerTime.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/IInteractable.h"
#include "game/world/encounters/CombatRewards.h"
#include "game/world/encounters/LogFailure.h"
#include "protocol/CombatConversions.h"

namespace tolvaris {
namespace {

/// Every member starts the replay this long after the server fought, so that they watch it together.
constexpr double startDelay = 1.5;
// Caps the wait when the outcome's time lies ahead of the local idea of server time.
constexpr double longestStartWait = 2;

// Weighs units by their full health instead of averaging their shares: 50 of 100 and 0 of 300 give
// 50 / 400 = 0.125. A team without units gives 0.
double HealthShare(const CombatState& state, CombatTeam team) {
    double left = 0;
    double full = 0;
    for (const CombatUnit& unit : state.units) {
        if (unit.config->team == team) {
            left += unit.state.health;
            full += unit.config->stats.health;
        }
    }
    return full != 0 ? left / full : 0;
}

} // namespace

/// An outcome and one hero's part of it.
struct GroupFightFlow::Share {
    /// Throws when the outcome has nothing for the hero.
    Share(const GroupFightOutcomeDto& dto, std::int64_t heroId) : outcome(ToDomain(dto)) {
        // The heroes, rewards and energies are parallel lists, so the hero's place in the first
        // picks his entry in the others.
        const auto index = std::ranges::find(outcome.heroes, heroId) - outcome.heroes.begin();
        if (index == std::ssize(outcome.heroes))
            throw ArgumentError("The hero is not among the fighters.");
        reward = At(outcome.rewards, index);
        energy = At(outcome.updatedEnergy, index);
    }

    GroupFightOutcome outcome;
    CombatReward reward;
    WalletCurrencyState energy;
    /// Absent when the replay failed.
    std::optional<CombatEngine> engine;
    /// The next fight took the stage before the replay ended.
    bool isCutShort = false;
};

// The services are copied, but they hold references, as does the server time: what they refer to
// must outlive this flow.
GroupFightFlow::GroupFightFlow(const FightServices& services, const IServerTime& serverTime, GroupEncounter encounter)
    : services(services), serverTime(serverTime), encounter(std::move(encounter)) {}

GroupFightFlow::~GroupFightFlow() = default;

// Reads members after each wait, so the flow must stay alive until the task ends.
Task<> GroupFightFlow::PerformGroupFight(GroupFight fightGroup) {
    Log::Info("[Combat] starting fight");
    services.SetActivity(HeroActivityType::Fighting);
    co_await services.loadingScreenPresenter.Show();

    auto response =
        co_await services.client.GroupFight().GetFightOutcome(encounter.worldObject->id, fightGroup.sequenceId);
    std::optional<Share> share;
    try {
        if (response.IsSuccessful())
            share.emplace(*response.result, services.clientState.CurrentHeroId());
    } catch (const std::exception& error) {
        // An outcome that cannot be read becomes a failed status, so that it takes the same way
        // out as a failed request.
        response.status = {StatusCodes::ClientsideException, "The outcome is incomplete.", error.what()};
    }
    if (!share) {
        co_await ReportFailure(response.status);
        co_return;
    }

    Log::Info("[Combat] ok response");
    // The share is a local of this coroutine; awaiting the replay here keeps the pointer to it
    // valid. A failed replay leaves the engine empty, and the reward is still applied.
    co_await LogFailure(Replay(&*share));
    try {
        ApplyReward(*share);
        Review(*share);
    } catch (const std::exception& error) {
        Log::Error("[Combat] The outcome could not be applied: {}", error.what());
    }
    // The next fight has the stage by now, so the scene and the loading screen are left alone.
    if (share->isCutShort) {
        services.SetActivity(HeroActivityType::None);
        co_return;
    }
    co_await services.ReturnToWorld();
    services.SetActivity(HeroActivityType::None);
    co_await services.loadingScreenPresenter.Hide();
}

Task<> GroupFightFlow::ReportFailure(Status status) {
    Log::Info("[Combat] bad response");
    Log::Warning("{}", status.message);
    Log::Warning("{}", status.details);
    co_await services.loadingScreenPresenter.Hide();
    // Reset before the message, because the wait below lasts as long as the player leaves the
    // popup open.
    services.SetActivity(HeroActivityType::None);
    co_await services.ShowMessageUntilClosed(
        fmt::format("Error occurred getting group fight outcome: \n{}\n{}", status.message, status.details));
}

Task<> GroupFightFlow::Replay(Share* share) {
    const GroupFightOutcome& outcome = share->outcome;
    const WorldObjectInstanceBlueprint& instance = *encounter.worldObject;
    co_await services.popupManager.Clear();
    // Energy is updated before the replay, whereas the health from the outcome waits for
    // ApplyReward.
    services.clientState.walletState->UpdateCurrency(share->energy);

    // Counts from the server's fight, not from the arrival of the response: an outcome 0.4 s old
    // leaves 1.1 s to wait, one 3 s old gives -1.5 and starts at once.
    const double untilStart = (outcome.createdAt - serverTime.UtcNow()).TotalSeconds() + startDelay;
    co_await DelayUnscaled(std::clamp(untilStart, 0.0, longestStartWait));

    const Ref<CombatPresenter> presenter = co_await services.combatManager.GroupFightEncounter(
        {encounter.encounterBlueprint->id}, {instance.id}, instance.level, outcome.combatSeed, instance.seed,
        outcome.environment, outcome.heroUnitSetups);
    // Disposes the presenter on every way out, also when the sequence throws.
    const ScopeGuard dispose([&presenter] { presenter->Dispose(); });
    try {
        share->engine = co_await presenter->PerformCombatSequence();
    } catch (const OperationCanceledError&) {
        share->isCutShort = true;
    }
}

void GroupFightFlow::ApplyReward(const Share& share) const {
    ClientState& state = services.clientState;
    std::vector<Vec3> sources;
    // Without a clicked object the list stays empty, and the reward is applied all the same.
    if (encounter.sourceInteractible)
        sources.push_back(encounter.sourceInteractible->WorldPosition());
    state.walletState->UpdateCurrency(share.reward.healthCurrency);
    ApplyCombatReward(state, share.reward, sources);
    // Only a win is logged, under the time of the server's fight and not that of the replay's end.
    if (share.outcome.outcome == CombatOutcome::Win)
        state.worldObjectStateManager->AddDefeatedEncounterLogEntry({state.CurrentHeroId(), share.outcome.createdAt,
                                                                     encounter.encounterBlueprint->id,
                                                                     encounter.worldObject->id});
}

// Compares the replay's end state with the server's hash. The result is only reported along with
// both teams' health shares; the reward has been applied by then and stays.
void GroupFightFlow::Review(const Share& share) const {
    if (!share.engine)
        return;
    const CombatState& end = share.engine->context->state;
    const bool validHash = IsCombatTurnHashValid(share.outcome.turnHash, end);
    services.clientState.analyticsManager->TrackGroupCombatOutcome(share.outcome, HealthShare(end, CombatTeam::TeamOne),
                                                                   HealthShare(end, CombatTeam::TeamTwo), validHash,
                                                                   encounter.encounterBlueprint->energyCost);
}

} // namespace tolvaris
