#pragma once

#include "core/Event.h"
#include "domain/Enums.h"
#include "game/state/Forward.h"
#include "game/world/IWorldInteractionManager.h"
#include "game/world/WorldServices.h"
#include "game/world/interaction/InteractableSearch.h"

namespace tolvaris {

class Component;
class IPopupManager;
class LootDropManager;

/// The interact button, which turns into the fight button while mobs chase the hero.
class IWorldInteractionView : public virtual RefCounted {
public:
    Event<Ref<IInteractable>> clicked;
    Event<const std::vector<Ref<IInteractable>>&> clickedAggro;

    /// Null for no focus.
    virtual void SetFocusedInteractable(Ref<IInteractable> interactable) = 0;
    virtual void UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& interactables, int energyCost) = 0;
    /// The button is greyed out while the hero has less energy. 0 shows no cost.
    virtual void SetEnergyCost(int cost) = 0;
};

/// Chooses what the local hero is about to interact with, and does what a tap on the interact button means for it.
class WorldInteractionPresenter final : public IWorldInteractionManager {
public:
    WorldInteractionPresenter(Ref<IWorldInteractionView> view, const WorldServices& services,
                              Ref<LootDropManager> lootDropManager);

    void RegisterInteractable(Ref<IInteractable> interactable) override;
    void UnregisterInteractable(IInteractable* interactable) override;
    Ref<IInteractable> UpdateDistanceAndGetClosest(Vec3 worldPosition, std::int64_t zoneId) override;
    void UpdateAggroedMobs(const std::vector<Ref<IInteractable>>& mobs) override;

    /// A gathering has begun at a node of this kind, which stands there.
    Event<GatherType, Vec3> gatherStarted;
    /// The gathering that began last is over: true once its harvest is in the air, false at once for a refusal or any
    /// other end without one.
    Event<bool> gatherEnded;

    /// Moves the focus. Call it every frame, after the hero has moved.
    void Update(Vec3 localHeroPosition);
    void UpdateCurrentZone(std::int64_t zoneId) { currentZoneId = zoneId; }

private:
    void OnInteractionClicked(Ref<IInteractable> interactable);
    /// Opens the popup of a quest that is handed in at this object or asks to interact with it, if there is one.
    bool TryHandleQuest(const IInteractable& interactable);
    void ShowMessage(Id<MessageBlueprint> id);
    void ShowQuests(const IInteractable& giver);
    Task<> PerformReturnQuestPopupSequence(Id<QuestBlueprint> questId, Id<WorldObjectInstanceBlueprint> instanceId,
                                           Id<WorldObjectBlueprint> worldObjectId);
    Task<> OpenGroupFightPopup(Ref<IInteractable> interactable);
    /// Opens the trader's sheet, which bears his name: his plate gives way until the sheet has gone.
    Task<> TradeWith(Ref<IInteractable> trader);
    Task<> GatherResource(Ref<IInteractable> interactable);
    bool IsInventoryFull(const GatherBlueprint& gather) const;

    Ref<IWorldInteractionView> view;
    const WorldServices services;
    const IBlueprintProvider& blueprintProvider;
    IPopupManager& popupManager;
    IGameClient& client;
    ClientState& clientState;
    IAnnouncements& announcements;
    Ref<LootDropManager> lootDropManager;

    /// In the order of registration, which breaks ties. Destroyed ones are skipped.
    InteractableSearch interactables;
    Ref<IInteractable> currentlyHighlighted;
    std::int64_t currentZoneId = 0;
    /// One gather waits for the server at a time, as with fights: a second tap would pay twice for one node.
    bool isGathering = false;
    /// Numbers the gathers as they begin.
    std::uint64_t gathersStarted = 0;
    /// One trader's sheet at a time, from the tap that opens it until it has gone.
    bool isTrading = false;
    bool isOpeningEncounter = false;
    Subscriptions subscriptions;
};

} // namespace tolvaris
