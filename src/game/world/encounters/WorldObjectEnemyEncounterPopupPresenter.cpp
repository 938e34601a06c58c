/*
 * Runs the popup of one encounter from its opening until a group fight begins. For a group
 * encounter the lobby property drives the display: its changes reach OnGroupUpdated, which sets
 * the activity, the buttons and the slots. Pressing Fight freezes currentGroup and sends it to the
 * server, but the fight itself begins in OnGroupFightStarted, which may run during any wait of
 * StartGroupFight. The flags fightPending, groupFightStarted and isClosing settle who leaves the
 * group and who hides the loading screen, so they must be read anew after a co_await.
 */
#include "game/world/encounters/WorldObjectEnemyEncounterPopupPresenter.h"

#include "client/IGameClient.h"
#include "core/Log.h"
#include "core/Text.h"
#include "core/Waits.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/provider/DynamicSpawnEvaluator.h"
#include "domain/stats/MobStatsCalculator.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/text/RichText.h"
#include "game/state/ClientState.h"
#include "game/state/social/IGroupFightManager.h"
#include "game/state/time/IServerTime.h"
#include "game/ui/bars/HealthBarPresenter.h"
#include "game/ui/loading/LoadingScreenPresenter.h"
#include "game/ui/popups/IPopupManager.h"
#include "game/ui/popups/WorldObjectMessagePopupPresenter.h"
#include "game/world/IInteractable.h"
#include "game/world/encounters/GroupFightView.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupView.h"
#include "protocol/CombatConversions.h"

#include <fmt/ranges.h>

namespace tolvaris {
namespace {

using Presenter = WorldObjectEnemyEncounterPopupPresenter;
using GroupFightStatus = IWorldObjectEnemyEncounterPopupView::GroupFightStatus;

/// The server drops a member that it has not heard from for a while.
constexpr double rejoinInterval = 5;
constexpr double announcementTimeout = 5;

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// The weapon speed is in milliseconds per attack. Damage 10 to 20 at speed 2000 averages 15 a hit,
// and 15 * 1000 / 2000 gives 7.5 DPS. A speed of zero yields 0 instead of a division by zero. The
// cast to double comes before the addition, so the sum is not made in integers.
std::string DescribeMob(const MobBlueprint& mob, int level, const Stats& stats) {
    const double milliseconds = stats.weaponBaseSpeed;
    const double averageHit = (static_cast<double>(stats.weaponMinDamage) + stats.weaponMaxDamage) / 2;
    const double perSecond = milliseconds != 0 ? averageHit * 1000 / milliseconds : 0;
    return fmt::format(
        "<b>{}</b> \nLevel: {}\n\nHealth: {}\nDefense: {}\nAttack speed: {} s/atk\nDamage: {} - {}\nDPS: {}",
        EscapeRichText(mob.name), level, stats.health, stats.defense, FormatFixed(milliseconds / 1000, 1),
        stats.weaponMinDamage, stats.weaponMaxDamage, FormatFixed(perSecond, 1));
}

} // namespace

// The order of the members in the class matters: group is looked up through services and
// encounter, so both must be declared before it. The base receives popupView before it is moved
// into view.
Presenter::WorldObjectEnemyEncounterPopupPresenter(const FightServices& services,
                                                   Ref<IWorldObjectEnemyEncounterPopupView> popupView,
                                                   GroupEncounter groupEncounter,
                                                   const IWorldObjectViewManager& worldObjectViewManager,
                                                   const IServerTime& serverTime)
    : PopupPresenterBase(popupView), services(services), view(std::move(popupView)),
      encounter(std::move(groupEncounter)), serverTime(serverTime), group(Lobbies().Get(encounter.worldObject->id)) {
    const ClientState& state = services.clientState;
    const IBlueprintProvider& provider = *state.blueprintProvider;
    const EnemyEncounterBlueprint& blueprint = *encounter.encounterBlueprint;

    BlueprintList<MobBlueprint> mobs;
    for (const Id<MobBlueprint> id : blueprint.mobs)
        mobs.push_back(provider.Get(id));
    view->Initialize(blueprint.title, blueprint.energyCost, encounter.worldObject->level, mobs, state.HeroLevel(),
                     worldObjectViewManager, provider, *state.statsCalculator, serverTime, DespawnTime());

    if (blueprint.groupSize > 1) {
        view->GetGroupFightView().Initialize(serverTime, *state.heroPublicProfileProvider, blueprint.groupSize);
        subscriptions += group.Subscribe(this, &Presenter::OnGroupUpdated);
        subscriptions += Lobbies().groupFightStarted.Subscribe(this, &Presenter::OnGroupFightStarted);
    } else {
        view->SetGroupStatus(GroupFightStatus::NoGroup);
    }
    healthBarPresenter =
        MakeRef<HealthBarPresenter>(&view->GetHealthBarView(), state.walletState->Get(CurrencyBlueprint::Health),
                                    provider.Get(CurrencyBlueprint::Health), serverTime, state.CurrentStats());

    subscriptions += view->mobClicked.Subscribe(this, &Presenter::OnMobClicked);
    subscriptions += view->fightClicked.Subscribe(this, &Presenter::OnFightClicked);
    subscriptions += view->closeClicked.Subscribe(this, &Presenter::Close);
    subscriptions += view->joinGroupClicked.Subscribe(this, &Presenter::OnJoinGroupClicked);
    subscriptions += view->leaveGroupClicked.Subscribe(this, &Presenter::OnLeaveGroupClicked);
    subscriptions += view->expired.Subscribe(this, &Presenter::Close);
    subscriptions += services.popupManager.outsideClicked.Subscribe(this, &Presenter::OnOutsideClicked);
}

Presenter::~WorldObjectEnemyEncounterPopupPresenter() = default;

IGroupFightManager& Presenter::Lobbies() const {
    return *services.clientState.groupFightManager;
}

bool Presenter::ListsHero(const GroupFight& members) const {
    return members.ContainsHero(services.clientState.CurrentHeroId());
}

// Only a dynamic spawn has an end; for anything else, or without a source, the result is empty.
// The evaluator's remaining seconds become a point in time that the view can count down to: 90
// seconds at 12:00:00 give 12:01:30.
std::optional<DateTime> Presenter::DespawnTime() const {
    const auto placed = encounter.sourceInteractible ? encounter.sourceInteractible->SourceBlueprint() : nullptr;
    if (!placed || placed->contentType != WorldObjectContentType::Dynamic)
        return std::nullopt;
    const DynamicSpawnEvaluator spawn(
        *encounter.worldObject,
        services.clientState.blueprintProvider->Get<DynamicSpawnBlueprint>(placed->contentBlueprintId));
    const DateTime now = serverTime.UtcNow();
    return now.AddSeconds(spawn.GetTimeInSecondsUntilInactive(now));
}

void Presenter::OnMobClicked(const BlueprintPtr<MobBlueprint>& mob) {
    const int level = encounter.worldObject->level;
    const Stats stats = services.clientState.mobStatsCalculator->GetMobStats(*mob, level);
    Ignore(services.popupManager.ShowWorldObjectMessagePopup(MakeRichMessage(DescribeMob(*mob, level, stats))));
}

void Presenter::OnOutsideClicked() {
    // While another popup, such as a mob's description, has the focus, a click outside is not
    // meant for this one.
    if (HasFocus())
        Close();
}

void Presenter::Close() {
    // Never reset. It lets SetFocus repeat the close later, and it makes OnFightClicked refuse
    // from now on.
    isClosing = true;
    Ignore(services.popupManager.Close(this));
}

void Presenter::SetFocus(bool value) {
    PopupPresenterBase::SetFocus(value);
    if (value && isClosing)
        Close();
}

void Presenter::OnDisposed() {
    healthBarPresenter->Dispose();
    SetGroupJoinPolling(false);
    // While a start is pending the hero must stay in the group, as the server may still announce
    // the fight. Leaving is then put off to AbandonStart.
    if (!fightPending)
        LeaveOnClosing();
}

void Presenter::LeaveOnClosing() {
    if (!ListsHero(group.Value()))
        return;
    Ignore(Lobbies().LeaveGroup(encounter.worldObject->id));
    // Once the group fight has begun, the activity is no longer the lobby's to reset.
    if (!groupFightStarted)
        services.SetActivity(HeroActivityType::None);
}

void Presenter::OnGroupUpdated(const GroupFight& updated) {
    // Keeps the group that was sent to the server, so the announced one can be compared with it.
    // The slots below still follow the live lobby.
    if (!fightPending)
        currentGroup = updated;
    const bool isMember = ListsHero(updated);
    if (!groupFightStarted)
        services.SetActivity(isMember ? HeroActivityType::LookingForGroup : HeroActivityType::None);
    // Without this the next poll would bring a hero who has left back into the group.
    if (!isMember)
        SetGroupJoinPolling(false);
    view->SetGroupStatus(isMember ? GroupFightStatus::Joined : GroupFightStatus::NotJoined);
    view->GetGroupFightView().UpdateGroup(updated);
}

Task<> Presenter::OnJoinGroupClicked() {
    if (services.CheckEnergy(encounter.encounterBlueprint->energyCost) && co_await Join())
        SetGroupJoinPolling(true);
}

void Presenter::OnLeaveGroupClicked() {
    Ignore(Lobbies().LeaveGroup(encounter.worldObject->id));
    view->SetGroupStatus(GroupFightStatus::NotJoined);
}

// The popup may be disposed, or the fight may begin, while the request is under way. A join that
// succeeds then is undone, and the false result keeps OnJoinGroupClicked from starting the poll.
Task<bool> Presenter::Join() {
    const bool joined = co_await Lobbies().JoinGroup(encounter.worldObject->id);
    if (!IsDisposed() && !groupFightStarted)
        co_return joined;
    LeaveOnClosing();
    co_return false;
}

// The optional source is itself the on/off state, so asking twice for the same state does nothing.
// It is emptied before Cancel runs, so anything that reacts to the cancellation already finds
// polling off.
void Presenter::SetGroupJoinPolling(bool on) {
    if (on && !joinGroupPollCts)
        Ignore(PollJoinGroup(joinGroupPollCts.emplace().Token()));
    else if (!on && joinGroupPollCts)
        std::exchange(joinGroupPollCts, std::nullopt)->Cancel();
}

// Waits first, because the caller has just joined. Each interval begins after the previous answer,
// so the requests of one poll never overlap. The loop has no exit of its own: cancelling the token
// makes the delay throw, which ends it quietly.
Task<> Presenter::PollJoinGroup(CancellationToken token) {
    try {
        while (true) {
            co_await Delay(rejoinInterval, token);
            co_await Join();
        }
    } catch (const OperationCanceledError&) {
        co_return;
    }
}

void Presenter::OnFightClicked() {
    // A covered popup that is waiting to close still exists, but must not start a fight.
    if (fightPending || isClosing)
        return;
    if (!services.CheckEnergy(encounter.encounterBlueprint->energyCost) || !services.CheckHealth())
        return;
    view->PrepareFight();
    Ignore(StartGroupFight());
}

// Another member's request may start the fight during any of these waits. The cover is then that fight's.
Task<> Presenter::StartGroupFight() {
    // Set before the first wait, so that the group sent below is the one from the moment of the
    // click, even if the lobby changes while the loading screen appears.
    fightPending = true;
    co_await services.loadingScreenPresenter.Show();
    if (groupFightStarted)
        co_return;

    Log::Info("[Combat] requesting to start fight");
    Log::Info("[Combat] StartGroupFight contains self {}", TrueOrFalse(ListsHero(currentGroup)));
    const auto response = co_await services.client.GroupFight().StartGroupFight(ToDto(currentGroup),
                                                                                services.clientState.CurrentHeroId());
    Log::Info("[Combat] requesting to start fight response : {}", TrueOrFalse(response.IsSuccessful()));
    // Must precede the reset of the activity, which would otherwise hit a fight that began during
    // the request.
    if (groupFightStarted)
        co_return;
    services.SetActivity(HeroActivityType::None);

    if (!response.IsSuccessful()) {
        Log::Warning("{}", response.status.message);
        Log::Warning("{}", response.status.details);
        co_await AbandonStart();
        // AbandonStart waits as well, so the fight may have begun by now, and an error message
        // would then be out of place.
        if (!groupFightStarted)
            co_await services.ShowMessageUntilClosed(
                fmt::format("Error occurred: \n{}\n{}", response.status.message, response.status.details));
        co_return;
    }
    // A successful answer does not start the fight; the announcement does. If none arrives within
    // these five seconds, the start is given up.
    co_await DelayUnscaled(announcementTimeout);
    if (!groupFightStarted) {
        Log::Info("[Combat] Timed out!");
        co_await AbandonStart();
    }
}

// Takes back the press on Fight: currentGroup catches up with the changes it skipped, and the
// button works again. If the popup was disposed meanwhile, the leaving that OnDisposed put off
// happens here. This is no coroutine, so all of that is done at the call and only the hiding is
// left to await.
Task<> Presenter::AbandonStart() {
    fightPending = false;
    currentGroup = group.Value();
    view->CancelFight();
    if (IsDisposed())
        LeaveOnClosing();
    return services.loadingScreenPresenter.Hide();
}

void Presenter::OnGroupFightStarted(const GroupFight& fightGroup) {
    // Announcements for other encounters arrive here too, and a repeated one for this encounter
    // must not start a second flow.
    if (fightGroup.instanceId != encounter.worldObject->id || groupFightStarted)
        return;
    Close();
    Log::Info("[Combat] OnGroupFightStarted!");
    Log::Info("[Combat] OnGroupFightStarted contains self {} {}", TrueOrFalse(ListsHero(currentGroup)),
              TrueOrFalse(ListsHero(fightGroup)));
    // The popup has been told to close by now, but groupFightStarted stays false, so a pending
    // StartGroupFight will still clean up after itself.
    if (!ListsHero(fightGroup)) {
        Log::Error("[Combat] Tried to start group fight but wasnt in group. {}", fmt::join(fightGroup.heroes, ","));
        return;
    }
    // A mismatch is only logged. The server's group is the one that gets played.
    if (!currentGroup.Equals(fightGroup))
        Log::Error("[Combat] Tried to start group fight with group mismatch. expected: {} actual: {}",
                   fmt::join(currentGroup.heroes, ","), fmt::join(fightGroup.heroes, ","));

    Log::Info("[Combat] OnGroupFightStarted! good group");
    // Raised before the flow starts, so that a StartGroupFight resuming later finds it and keeps
    // its hands off.
    groupFightStarted = true;
    Ignore(MakeRef<GroupFightFlow>(services, serverTime, encounter)->PerformGroupFight(fightGroup));
}

Task<Ref<WorldObjectEnemyEncounterPopupPresenter>>
ShowWorldObjectEnemyEncounterPopup(const FightServices& services, GroupEncounter encounter,
                                   const IWorldObjectViewManager& worldObjectViewManager,
                                   const IServerTime& serverTime) {
    return services.popupManager.Show<WorldObjectEnemyEncounterPopupView>([&](const auto& view) {
        return MakeRef<WorldObjectEnemyEncounterPopupPresenter>(services, view, encounter, worldObjectViewManager,
                                                                serverTime);
    });
}

} // namespace tolvaris
