/*
 * Takes a click on a group of mobs through to an applied reward: checks, a request to the server,
 * a replay of its answer, then a claim of the outcome. The steps share one Fight, which lives in
 * the coroutine frame of PerformInstantCombat and is handed down by pointer, so each step must be
 * awaited before that frame ends. Failures inside the steps are caught on the way, so that the
 * later ones still run.
 */
#include "game/world/encounters/SoloFightFlow.h"

#include "client/IGameClient.h"
#include "combat/TurnHashCheck.h"
#include "core/Arithmetic.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/fight/CombatPresenter.h"
#include "game/fight/ICombatManager.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/world/IInteractable.h"
#include "game/world/encounters/CombatRewards.h"
#include "game/world/encounters/LogFailure.h"
#include "game/world/interaction/InteractionChecks.h"
#include "game/world/interaction/WorldInteractionPresenter.h"
#include "protocol/Conversions.h"

namespace tolvaris {

/// What is known of one fight, filled in as it goes on.
struct SoloFightFlow::Fight {
    // The three lists stay parallel: the same index in mobs, encounters and instanceIds means the
    // same mob.
    Fight(std::vector<Ref<IInteractable>> fought, const IBlueprintProvider& provider) : mobs(std::move(fought)) {
        BlueprintList<EnemyEncounterBlueprint> kinds;
        for (const Ref<IInteractable>& mob : mobs) {
            kinds.push_back(provider.Get<EnemyEncounterBlueprint>(mob->GetWorldObjectBlueprint()->contentBlueprintId));
            encounters.push_back({mob->WorldObject(), kinds.back()});
            instanceIds.push_back(mob->WorldObject()->id);
            // The sum serves analytics only. The replay runs on the combat seed from the server's
            // answer.
            instanceSeed = WrapAdd(instanceSeed, mob->WorldObject()->seed);
        }
        energyCost = EnemyEncounterBlueprint::GetEnergyCost(kinds);
    }

    std::vector<Ref<IInteractable>> mobs;
    std::vector<CombatEncounter> encounters;
    CombatSetup::InstanceIds instanceIds;
    std::int64_t instanceSeed = 0;
    int energyCost = 0;

    FightEncounterResponseDto answer;
    /// Absent when the replay failed.
    std::optional<CombatEngine> engine;
    bool validHash = false;
    /// The next fight took the stage before the replay ended.
    bool isCutShort = false;
};

SoloFightFlow::SoloFightFlow(IWorldInteractionView& view, const FightServices& services, IAnnouncements& announcements)
    : services(services), announcements(announcements),
      clicks(view.clickedAggro.Subscribe(this, &SoloFightFlow::OnFightAggroGroupClicked)) {}

void SoloFightFlow::OnFightAggroGroupClicked(const std::vector<Ref<IInteractable>>& interactables) {
    // A click during a fight is dropped, not queued. The connection is checked last, so an ignored
    // click does not reach that check.
    if (!isRunning && !interactables.empty() && CheckConnection(services.client, announcements))
        Ignore(PerformInstantCombat(interactables));
}

// The list is taken by value because the coroutine goes on after the event that lent the reference
// has returned.
Task<> SoloFightFlow::PerformInstantCombat(std::vector<Ref<IInteractable>> interactables) {
    // Held until the coroutine ends by whatever path, the early returns included, so a refused
    // fight does not block the next click.
    const auto running = ScopedFlag(isRunning);

    Fight fight(std::move(interactables), *services.clientState.blueprintProvider);
    if (!services.CheckEnergy(fight.energyCost) || !services.CheckHealth())
        co_return;
    // The player is asked only when both hold: some mob carries important loot and some inventory
    // is full. Declining ends the flow before anything is sent.
    const bool mayLoseLoot = std::ranges::any_of(fight.mobs, [](const auto& mob) { return mob->HasImportantLoot(); }) &&
                             services.clientState.inventoryState->IsAnyInventoryFull();
    if (mayLoseLoot && !co_await ConfirmFullInventory(&services.popupManager))
        co_return;

    co_await services.loadingScreenPresenter.Show();
    services.SetActivity(HeroActivityType::Fighting);
    // An exception that escaped here would skip the reset below and leave the hero marked as
    // fighting.
    co_await LogFailure(StartFight(&fight));
    services.SetActivity(HeroActivityType::None);
}

Task<> SoloFightFlow::StartFight(Fight* fight) {
    Ignore(services.popupManager.Clear());
    const auto response =
        co_await services.client.Combat().FightEncounter(services.clientState.CurrentHeroId(), fight->instanceIds, {});
    // A refused fight has no outcome to replay or claim, so this branch takes down the loading
    // screen itself and ends.
    if (!response.IsSuccessful()) {
        co_await services.loadingScreenPresenter.Hide();
        co_await services.ShowMessage("Failed to start fight. " + response.status.message);
        co_return;
    }

    // The server has fought and charged for it, so whatever goes wrong here, the outcome is the player's.
    fight->answer = *response.result;
    // Replay and claim are guarded separately, so a replay that throws still leads to the claim,
    // and a claim that throws still leads back to the world.
    co_await LogFailure(Replay(fight));
    co_await LogFailure(Claim(fight));
    // After a cut the stage belongs to the next fight, and returning to the world from here would
    // interfere with it.
    if (!fight->isCutShort)
        co_await services.ReturnToWorld();
}

Task<> SoloFightFlow::Replay(Fight* fight) {
    const FightEncounterResponseDto& answer = fight->answer;
    WalletState& wallet = *services.clientState.walletState;
    wallet.UpdateCurrency(ToDomain(*answer.energyCurrency));

    const Ref<CombatPresenter> presenter =
        co_await services.combatManager.FightEncounter(fight->encounters, answer.combatSeed, answer.healthAtStart);
    // Runs on every way out, be it the end, a cancellation or an exception. It refers to the local
    // presenter, so it must be declared after it in order to run before that reference is
    // released.
    const ScopeGuard dispose([&presenter] { presenter->Dispose(); });
    wallet.UpdateCurrency(ToDomain(*answer.healthCurrency));

    try {
        fight->engine = co_await presenter->PerformCombatSequence();
    } catch (const OperationCanceledError&) {
        // The engine stays empty and validHash false, so the claim that follows applies the reward
        // but tracks no combat.
        fight->isCutShort = true;
        co_return;
    }
    // Compares the server's hash with the state that the replay ended in. A mismatch stops
    // nothing: the result is only passed on to analytics.
    fight->validHash = IsCombatTurnHashValid(*answer.turnHash, fight->engine->context->state);
}

Task<> SoloFightFlow::Claim(const Fight* fight) {
    const auto response = co_await services.client.Combat().ConsumeCombatOutcome(fight->answer.outcomeId);
    if (response.IsSuccessful()) {
        // The reward comes from the server's response alone and does not depend on how the replay
        // went.
        ApplyReward(*fight, ToDomain(*response.result, services.clientState.CurrentHeroId()));
        co_return;
    }
    // A replay that failed has left the cover up, over the popup.
    co_await services.loadingScreenPresenter.Hide();
    co_await services.ShowMessageUntilClosed(
        fmt::format("Failed to consume combat: \n{}\n{}", response.status.message, response.status.details));
}

void SoloFightFlow::ApplyReward(const Fight& fight, const CombatReward& reward) const {
    ClientState& state = services.clientState;
    // Tracking needs the engine of a finished replay. Without one it is skipped, while the rest of
    // the reward is still applied.
    if (fight.engine) {
        std::vector<IAnalyticsManager::FoughtEncounter> fought;
        for (const auto& [instance, encounter] : fight.encounters)
            fought.emplace_back(instance, encounter);
        state.analyticsManager->TrackCombatOutcome(fought, fight.answer.combatSeed, fight.instanceSeed,
                                                   fight.answer.healthAtStart, *fight.engine, fight.validHash, reward,
                                                   fight.energyCost);
    }

    std::vector<Vec3> positions;
    for (const Ref<IInteractable>& mob : fight.mobs)
        positions.push_back(mob->WorldPosition());
    ApplyCombatReward(state, reward, positions);
    state.walletState->UpdateCurrency(reward.healthCurrency);

    // If instances 7 and 9 were fought and the outcome names 9 and 12, then 9 gets a log entry and
    // 12 only a warning. The entry carries the server's timestamp of the fight, not the time of
    // the claim.
    for (const Id<WorldObjectInstanceBlueprint> id : reward.killedInstances) {
        const auto killed = std::ranges::find(fight.encounters, id, [](const auto& each) { return each.instance->id; });
        if (killed == fight.encounters.end())
            Log::Warning("[Combat] The outcome names instance {}, which was not fought", id.value);
        else
            state.worldObjectStateManager->AddDefeatedEncounterLogEntry(
                {state.CurrentHeroId(), fight.answer.timestamp, killed->encounter->id, id});
    }
}

} // namespace tolvaris
