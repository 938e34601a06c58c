#pragma once

#include "combat/GroupFight.h"
#include "core/Cancellation.h"
#include "core/ReactiveProperty.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"
#include "game/world/encounters/GroupFightFlow.h"

namespace tolvaris {

class HealthBarPresenter;
class IHealthBarView;
class IWorldObjectViewManager;

class IGroupFightView : public virtual RefCounted {
public:
    /// Shows `limit` slots.
    virtual void Initialize(const IServerTime& serverTime, IHeroPublicProfileProvider& heroPublicProfileProvider,
                            int limit) = 0;
    virtual void UpdateGroup(const GroupFight& group) = 0;
};

class IWorldObjectEnemyEncounterPopupView : public virtual IPopupView {
public:
    enum class GroupFightStatus { NoGroup, NotJoined, Joined };

    Event<> joinGroupClicked;
    Event<> leaveGroupClicked;
    Event<> fightClicked;
    Event<> closeClicked;
    Event<BlueprintPtr<MobBlueprint>> mobClicked;
    /// Raised once, in the first frame after the despawn time.
    Event<> expired;

    virtual void Initialize(const std::string& title, int energyCost, int level,
                            const BlueprintList<MobBlueprint>& mobs, int heroLevel,
                            const IWorldObjectViewManager& worldObjectViewManager,
                            const IBlueprintProvider& blueprintProvider, const IStatsCalculator& statsCalculator,
                            const IServerTime& serverTime, std::optional<DateTime> despawnTime) = 0;
    /// Disables the fight button, until `CancelFight`.
    virtual void PrepareFight() = 0;
    virtual void CancelFight() = 0;
    virtual void SetGroupStatus(GroupFightStatus status) = 0;
    virtual IHealthBarView& GetHealthBarView() const = 0;
    virtual IGroupFightView& GetGroupFightView() const = 0;
};

/// The lobby of a group encounter. Closing it leaves the group.
/// Every member, the one who pressed Fight included, plays the fight when the server announces it.
class WorldObjectEnemyEncounterPopupPresenter final : public PopupPresenterBase {
public:
    WorldObjectEnemyEncounterPopupPresenter(const FightServices& services,
                                            Ref<IWorldObjectEnemyEncounterPopupView> view, GroupEncounter encounter,
                                            const IWorldObjectViewManager& worldObjectViewManager,
                                            const IServerTime& serverTime);
    ~WorldObjectEnemyEncounterPopupPresenter() override;

    void SetFocus(bool value) override;

private:
    void OnDisposed() override;
    std::optional<DateTime> DespawnTime() const;
    void OnMobClicked(const BlueprintPtr<MobBlueprint>& mob);
    void OnOutsideClicked();
    /// A popup that is covered closes when it has the focus again.
    void Close();

    void OnGroupUpdated(const GroupFight& updated);
    Task<> OnJoinGroupClicked();
    void OnLeaveGroupClicked();
    /// Whether the hero is in the lobby and is meant to stay.
    Task<bool> Join();
    Task<> PollJoinGroup(CancellationToken token);
    void SetGroupJoinPolling(bool on);
    void LeaveOnClosing();

    void OnFightClicked();
    Task<> StartGroupFight();
    Task<> AbandonStart();
    void OnGroupFightStarted(const GroupFight& fightGroup);

    bool ListsHero(const GroupFight& members) const;
    IGroupFightManager& Lobbies() const;

    FightServices services;
    Ref<IWorldObjectEnemyEncounterPopupView> view;
    GroupEncounter encounter;
    const IServerTime& serverTime;
    Ref<HealthBarPresenter> healthBarPresenter;
    const ReactiveProperty<GroupFight>& group;

    /// The lobby as last seen. It stands still while a fight is pending.
    GroupFight currentGroup;
    std::optional<CancellationSource> joinGroupPollCts;
    /// This client has asked for the fight.
    bool fightPending = false;
    bool groupFightStarted = false;
    bool isClosing = false;
};

Task<Ref<WorldObjectEnemyEncounterPopupPresenter>>
ShowWorldObjectEnemyEncounterPopup(const FightServices& services, GroupEncounter encounter,
                                   const IWorldObjectViewManager& worldObjectViewManager,
                                   const IServerTime& serverTime);

} // namespace tolvaris
