/*
 * Turns the hero's position into a focused interactable, and a click on one into a quest step, a
 * popup, a fight, a trade or a gather. `Update` asks the search for the closest candidate and
 * tells the view when it changes; the view's click comes back to `OnInteractionClicked`, which
 * tries quests first and then branches on the content type. The longer flows are coroutines
 * started without being awaited, so flags keep a second click from starting a trade, fight popup
 * or gather that is still under way. Scope guards undo a flow's temporary changes on whichever way
 * it ends.
 */
#include "game/world/interaction/WorldInteractionPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/ScopeGuard.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/scene/Component.h"
#include "game/items/vendor/VendorPopupPresenter.h"
#include "game/quests/popups/QuestGiverPopupPresenter.h"
#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "game/state/quests/ActiveQuest.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupPresenter.h"
#include "game/world/camera/CameraOverrideController.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupPresenter.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/interaction/InteractionChecks.h"
#include "game/world/loot/EarnedRewards.h"
#include "game/world/loot/LootDropManager.h"
#include "game/world/objects/WorldObjectView.h"

namespace tolvaris {
namespace {

using InteractableExtensions::IsDestroyed;

// Gives the first claimable quest, in the manager's order, that is handed in at this instance;
// null for none.
ActiveQuestPtr TryGetQuestReturnObjective(const IQuestManager& quests, Id<WorldObjectInstanceBlueprint> instanceId) {
    for (const ActiveQuestPtr& quest : quests.ActiveQuests())
        if (quest->Blueprint()->returnInstance == instanceId && quest->IsClaimable())
            return quest;
    return nullptr;
}

// Gives the first unfinished `Interact` objective aimed at this instance. Only the first of an
// objective's ids is compared, and the check for an empty list has to come before it is read.
BlueprintPtr<QuestObjectiveBlueprint> TryGetQuestInteractionObjective(const ActiveQuest& quest,
                                                                      Id<WorldObjectInstanceBlueprint> instanceId) {
    for (const auto& progress : quest.Progress()) {
        const auto& objective = progress->ObjectiveBlueprint();
        const bool isHere = objective->type == QuestObjectiveType::Interact && !objective->ids.empty() &&
                            instanceId == objective->ids.front();
        if (isHere && !progress->IsDone())
            return objective;
    }
    return nullptr;
}

} // namespace

WorldInteractionPresenter::WorldInteractionPresenter(Ref<IWorldInteractionView> view, const WorldServices& services,
                                                     Ref<LootDropManager> lootDropManager)
    : view(view), services(services), blueprintProvider(*services.clientState.blueprintProvider),
      popupManager(services.popupManager), client(services.client), clientState(services.clientState),
      announcements(services.announcements), lootDropManager(std::move(lootDropManager)) {
    subscriptions += view->clicked.Subscribe(this, &WorldInteractionPresenter::OnInteractionClicked);
    // The view starts out with no focus and no cost, which matches the empty
    // `currentlyHighlighted`; `Update` reports only changes and would not send this first state.
    view->SetFocusedInteractable(nullptr);
    view->SetEnergyCost(0);
}

void WorldInteractionPresenter::RegisterInteractable(Ref<IInteractable> interactable) {
    interactables.Register(std::move(interactable));
}

void WorldInteractionPresenter::UnregisterInteractable(IInteractable* interactable) {
    interactables.Unregister(interactable);
}

Ref<IInteractable> WorldInteractionPresenter::UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId) {
    return interactables.UpdateDistanceAndGetClosest(worldPosition, zoneId);
}

// The cost is worked out from the encounters of all the chasing mobs together, so the whole list
// is gathered before the view is told.
void WorldInteractionPresenter::UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& mobs) {
    BlueprintList<EnemyEncounterBlueprint> encounters;
    for (const Ref<IInteractable>& mob : mobs)
        encounters.push_back(blueprintProvider.Get<EnemyEncounterBlueprint>(mob->ContentBlueprintId()));
    view->UpdateAggroedMobs(mobs, EnemyEncounterBlueprint::GetEnergyCost(encounters));
}

void WorldInteractionPresenter::Update(Vec3 localHeroPosition) {
    const Ref<IInteractable> closest = UpdateDistanceAndGetClosest(localHeroPosition, currentZoneId);
    // While the focus stays the same, neither the highlight nor the view is touched. Two nulls
    // also count as the same.
    if (closest.Get() == currentlyHighlighted.Get())
        return;
    // The old one may have been destroyed since it took the focus, so it is checked before the
    // call.
    if (!IsDestroyed(currentlyHighlighted))
        currentlyHighlighted->SetFocusHighlight(false);
    currentlyHighlighted = closest;
    if (closest)
        closest->SetFocusHighlight(true);
    view->SetFocusedInteractable(closest);
}

void WorldInteractionPresenter::OnInteractionClicked(Ref<IInteractable> interactable) {
    const auto instance = interactable->WorldObject();
    // Set before any check, so a click that goes no further is remembered too. Something without a
    // world object resets it to the default id.
    clientState.lastInteracted = instance ? instance->id : Id<WorldObjectInstanceBlueprint>();
    // Quests go before the content: a vendor who is also a quest's return point opens the hand-in,
    // not the shop. Without an instance the quests must be skipped, as they read its id.
    if (!CheckConnection(client, announcements) || (instance && TryHandleQuest(*interactable)))
        return;

    switch (interactable->ContentType()) {
    case WorldObjectContentType::Message: ShowMessage(interactable->ContentBlueprintId()); break;
    case WorldObjectContentType::Player:
        if (const auto* hero = dynamic_cast<const HeroView*>(interactable.Get()))
            Ignore(popupManager.ShowInspectPlayerPopup(hero->HeroProfile(), true));
        break;
    case WorldObjectContentType::EnemyEncounter: Ignore(OpenGroupFightPopup(interactable)); break;
    case WorldObjectContentType::QuestGiver: ShowQuests(*interactable); break;
    case WorldObjectContentType::Gather: Ignore(GatherResource(interactable)); break;
    case WorldObjectContentType::Vendor: Ignore(TradeWith(interactable)); break;
    default: break;
    }
}

bool WorldInteractionPresenter::TryHandleQuest(const IInteractable& interactable) {
    const IQuestManager& quests = *clientState.questManager;
    const auto instanceId = interactable.WorldObject()->id;
    // A finished quest is handed in before any open objective at the same instance is looked at.
    // One click handles one quest, so others wait for the next click.
    if (const ActiveQuestPtr quest = TryGetQuestReturnObjective(quests, instanceId)) {
        Ignore(
            PerformReturnQuestPopupSequence(quest->QuestId(), instanceId, interactable.GetWorldObjectBlueprint()->id));
        return true;
    }
    for (const ActiveQuestPtr& quest : quests.ActiveQuests()) {
        if (const auto objective = TryGetQuestInteractionObjective(*quest, instanceId)) {
            Ignore(ShowQuestInteractionPopup(popupManager, quest->Blueprint(), objective, *clientState.questManager));
            return true;
        }
    }
    return false;
}

void WorldInteractionPresenter::ShowMessage(Id<MessageBlueprint> id) {
    const auto message = blueprintProvider.Get(id);
    // An id of 0 or below stands for no message here, and nothing opens.
    if (message->id.value <= 0)
        return;
    Log::Info("Message: {}", message->text);
    Ignore(message->contentJson == "short" ? popupManager.ShowWorldObjectShortMessagePopup(message)
                                           : popupManager.ShowWorldObjectMessagePopup(message));
}

void WorldInteractionPresenter::ShowQuests(const IInteractable& giver) {
    const auto quests = clientState.questManager->GetAvailableQuests(giver.GetWorldObjectBlueprint()->id);
    // A single quest opens directly. None at all goes to the giver's popup, just as several do.
    if (quests.size() == 1)
        Ignore(popupManager.ShowQuestInfoPopup(quests.front()->id, giver.WorldObject()->id));
    else
        Ignore(ShowQuestGiverPopup(popupManager, giver.WorldObject(), giver.GetWorldObjectBlueprint(),
                                   *clientState.questManager));
}

// Shows the hand-in and, once it is claimed, offers the giver's available quests one after the
// other. The ids are taken by value, so they stay valid across the waits.
Task<> WorldInteractionPresenter::PerformReturnQuestPopupSequence(Id<QuestBlueprint> questId,
                                                                  Id<WorldObjectInstanceBlueprint> instanceId,
                                                                  Id<WorldObjectBlueprint> worldObjectId) {
    const Ref<QuestInfoPopupPresenter> handIn = co_await popupManager.ShowQuestInfoPopup(questId, instanceId);
    // The reward's pickups would otherwise fly unseen, behind the next quest's popup.
    lootDropManager->SetLootPaused(true);
    // Holds the loot back until the coroutine ends, so it covers all the offers that follow and is
    // also lifted on the early returns.
    const ScopeGuard resumeLoot([this] { lootDropManager->SetLootPaused(false); });

    const QuestPopupCloseAction action = co_await handIn->WaitUntilClosed();
    co_await Delay(0.5);
    if (action != QuestPopupCloseAction::Claimed)
        co_return;

    // Asked for after the claim, so the list reflects the quests as they stand then. Closing an
    // offer with `None` ends the row of offers; any other action leads to the next one.
    for (const auto& quest : clientState.questManager->GetAvailableQuests(worldObjectId)) {
        const Ref<QuestInfoPopupPresenter> offer = co_await popupManager.ShowQuestInfoPopup(quest->id, instanceId);
        if (co_await offer->WaitUntilClosed() == QuestPopupCloseAction::None)
            co_return;
    }
}

Task<> WorldInteractionPresenter::TradeWith(Ref<IInteractable> trader) {
    if (isTrading)
        co_return;
    const auto trading = ScopedFlag(isTrading);
    // Null when the trader is not a `WorldObjectView`; trading then goes on without touching a
    // name.
    const Ref<WorldObjectView> named = dynamic_cast<WorldObjectView*>(trader.Get());
    // The view may be destroyed while the popup is open, so this is checked when the name is given
    // back, not in advance.
    const auto nameAgain = [&named] {
        if (named && !named->IsDestroyed())
            named->SetNamedOnAPanel(false);
    };
    if (named)
        named->SetNamedOnAPanel(true);
    const ScopeGuard showNameAgain(nameAgain);
    const Ref<VendorPopupPresenter> popup =
        co_await ShowVendorPopup(popupManager, trader->WorldObject(), trader->GetWorldObjectBlueprint(),
                                 blueprintProvider.Get<VendorBlueprint>(trader->ContentBlueprintId()), clientState,
                                 client, services.itemPreviewManager, services.cameraOverrideController, announcements);
    // The wait keeps the coroutine, and with it both guards, alive until the popup is closed.
    co_await popup->WaitUntilClosed();
}

// Opens the popup for groups of two or more. A group size of 1 returns here without a message.
Task<> WorldInteractionPresenter::OpenGroupFightPopup(Ref<IInteractable> interactable) {
    const auto kind = interactable->GetWorldObjectBlueprint();
    const auto encounter = blueprintProvider.Get<EnemyEncounterBlueprint>(kind->contentBlueprintId);
    // Lone mobs are fought once they give chase.
    // A second tap while the popup opens would open a second one, and both would play the group's fight.
    if (encounter->id.value <= 0 || encounter->groupSize < 2 || isOpeningEncounter)
        co_return;
    // Taken before the inventory question, so a second tap is also ignored while that question is
    // open.
    const auto opening = ScopedFlag(isOpeningEncounter);
    Log::Info("Enemy encounter: {}", encounter->title);

    if (clientState.inventoryState->IsAnyInventoryFull()) {
        if (!co_await ConfirmFullInventory(&popupManager))
            co_return;
        co_await Delay(0.7);
    }
    const FightServices fight{popupManager,
                              client,
                              clientState,
                              services.combatManager,
                              services.sceneNavigation,
                              services.loadingScreenPresenter};
    co_await ShowWorldObjectEnemyEncounterPopup(fight, {interactable->WorldObject(), encounter, interactable},
                                                services.worldObjectViewManager, services.serverTime);
}

// Runs one gather from the inventory check to the flying harvest. Two things end separately:
// `isGathering` blocks new gathers until the server has answered, while the work shown on the hero
// may last longer, until the pickups are released.
Task<> WorldInteractionPresenter::GatherResource(Ref<IInteractable> interactable) {
    if (isGathering)
        co_return;
    isGathering = true;
    bool isAwaitingAnswer = true;
    // Once only: a gather begun after the answer holds the flag for its own wait.
    const auto answered = [&] {
        // If gather A is answered and B then sets the flag, A's guard finds `isAwaitingAnswer`
        // already false at its exit and leaves B's flag alone.
        if (std::exchange(isAwaitingAnswer, false))
            isGathering = false;
    };
    const ScopeGuard releaseOnExit([&] { answered(); });
    const auto instance = interactable->WorldObject();
    const auto gather = blueprintProvider.Get<GatherBlueprint>(interactable->ContentBlueprintId());
    // The question comes before the effect, the event and the request, so declining leaves nothing
    // to undo but the flag.
    if (IsInventoryFull(*gather) && !co_await ConfirmFullInventory(&popupManager))
        co_return;

    interactable->PlayInteractionEffect();
    gatherStarted.Raise(gather->type, interactable->WorldPosition());
    // If A has number 1 and B starts as number 2 while A's harvest waits, A's end compares 1 with
    // 2 and raises nothing; B's end raises the event.
    const std::uint64_t number = ++gathersStarted;
    // The hero works until the harvest is in the air, and stops at once on every other way out; the work is that of
    // the gather begun last, which this one's end must leave alone.
    bool isWorking = true;
    const auto endWork = [&](bool harvested) {
        if (std::exchange(isWorking, false) && number == gathersStarted)
            gatherEnded.Raise(harvested);
    };
    const ScopeGuard stopWork([&] { endWork(false); });
    const auto response = co_await client.Gather().ConsumeGather(clientState.CurrentHeroId(), instance->id, gather->id);
    // Answered, the node is paid for once: another may be worked while this one's harvest waits for its turn to fly.
    answered();
    if (!response.IsSuccessful()) {
        // Ends the work before the popup is awaited; the guard alone would do so only after that
        // wait.
        endWork(false);
        co_await popupManager.ShowWorldObjectMessagePopup(
            MakeMessage(response.status.message + "\n" + response.status.details));
        co_return;
    }

    const ConsumeGatherOutcomeDto& outcome = *response.result;
    clientState.analyticsManager->TrackGather(outcome, *instance, *gather);
    clientState.worldObjectStateManager->AddConsumedGatherLogEntry(ToDomain(outcome.logEntry));
    clientState.walletState->UpdateCurrency(ToDomain(outcome.updatedEnergyState));
    // Must be read before the rewards are applied, as it is the number their first pickup will
    // get. If it goes from 12 to 15, pickups 12 to 14 are new and the wait is for 12; if it stays
    // at 12, there is nothing to wait for.
    const std::uint64_t firstPickup = lootDropManager->NextPickupNumber();
    ApplyEarnedRewards(clientState, outcome, interactable->WorldPosition());
    // Pickups wait their turn, and the hero would stand idle while they do.
    if (lootDropManager->NextPickupNumber() > firstPickup)
        co_await WaitUntil(
            [loot = lootDropManager, firstPickup] { return loot->IsDestroyed() || loot->HasReleased(firstPickup); });
    endWork(true);
}

// The two inventories count differently: a full item inventory matters only if the tables can
// yield an item, a full resource inventory for any gather with loot tables. With 30 of 30 items
// and tables without items, the resource count decides.
bool WorldInteractionPresenter::IsInventoryFull(const GatherBlueprint& gather) const {
    if (gather.lootTables.empty())
        return false;
    const InventoryState& inventory = *clientState.inventoryState;
    // The counts are compared first, so the tables are walked only when the item inventory is
    // full.
    if (inventory.ItemCount().Value() >= inventory.ItemCapacity().Value() && HasAnyItemEntry(gather, blueprintProvider))
        return true;
    return inventory.ResourceItemCount().Value() >= inventory.ResourceItemCapacity().Value();
}

} // namespace tolvaris
