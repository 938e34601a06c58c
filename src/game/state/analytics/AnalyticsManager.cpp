/*
 * Turns moments of the game into JSON events for the analytics service, and keeps running totals
 * in the preferences so that they outlast a run. The constructor counts the run and restores the
 * totals; `InitializeSession` later supplies the client state and the user, and until then the
 * fields that depend on them fall back to null, 0 or blanks. Track methods mostly go through
 * `Send`, where `Payload` puts shared fields ahead of the event's own. The two combat events call
 * `Payload` themselves, because they add numbered fields to it. The field helpers read the client
 * state anew at each call, so an event describes the moment it is sent.
 */
#include "game/state/analytics/AnalyticsManager.h"

#include "combat/CombatEngine.h"
#include "combat/GroupFightOutcome.h"
#include "core/Enum.h"
#include "core/Text.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Preferences.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsService.h"
#include "game/state/areas/AreaData.h"
#include "game/state/hero/WalletState.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/quests/ActiveQuest.h"
#include "protocol/records/HeroDtos.h"
#include "protocol/records/RewardDtos.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

// These keys tie a run to what earlier runs stored. Under a changed key the old totals would go
// unread, and funnel steps already sent would be sent again.
constexpr std::string_view totalPlayTimeKey = "TotalPlayTime";
constexpr std::string_view totalIdleTimeKey = "TotalIdleTime";
constexpr std::string_view funnelEventsKey = "FunnelEvents";

// Each run writes under its own number, so that run 8 can still find what run 7 left in
// `PlayTime_7`.
std::string PlayTimeKey(int sessionId) {
    return fmt::format("PlayTime_{}", sessionId);
}

// Packs the point into one text field with two decimals a coordinate: (1.5, 0, -2) becomes
// `1.50;0.00;-2.00`.
JsonMember PositionField(Vec3 at) {
    return {"position", fmt::format("{};{};{}", FormatFixed(at.x, 2), FormatFixed(at.y, 2), FormatFixed(at.z, 2))};
}

/// How much of its health a team has left.
double HealthShare(const CombatEngine& combat, CombatTeam team) {
    // Sums the team before dividing, so that big units weigh more: one unit at 50 of 100 and
    // another at 0 of 300 give 50 / 400 = 0.125, not the average of their shares.
    double current = 0;
    double configured = 0;
    for (const CombatUnit& unit : combat.context->state.units) {
        if (unit.config->team != team)
            continue;
        current += unit.state.health;
        configured += unit.config->stats.health;
    }
    // A team without units has a configured health of 0; returning 0 avoids a division that would
    // put NaN into the event.
    return configured == 0 ? 0 : current / configured;
}

} // namespace

// The stored number is that of the run before, so this run takes the next one and writes it back
// for its successor. Members are initialised in the order of their declaration:
// `totalPlayTimeAtStart` must stay declared ahead of `totalPlayTime`, which copies it.
AnalyticsManager::AnalyticsManager(IAnalyticsService& analyticsService, Preferences& preferences)
    : analyticsService(analyticsService), preferences(preferences),
      currentSessionId(WrapAdd(preferences.GetInt(sessionIdKey), 1)),
      totalPlayTimeAtStart(preferences.GetInt(totalPlayTimeKey)), totalPlayTime(totalPlayTimeAtStart),
      totalIdleTime(preferences.GetInt(totalIdleTimeKey)) {
    preferences.SetInt(sessionIdKey, currentSessionId);
    const std::string sent = preferences.GetString(funnelEventsKey);
    // Reverses the join in `TrackFunnelEvent`. An id must therefore hold no semicolon, or it would
    // come back as two ids and no longer be recognised as sent. Empty parts are dropped, so a
    // blank value restores no steps.
    for (const std::string_view id : Split(sent, ';'))
        if (!id.empty())
            funnelEvents.emplace_back(id);
}

// While this is 0, `TrackIdleOutcome` credits nothing and reports the whole absence as wasted.
double AnalyticsManager::MaxIdleDurationInSeconds() const {
    if (!clientState || !clientState->blueprintProvider)
        return 0;
    return clientState->blueprintProvider->GetConfig("idle.max_duration")->GetValue(0, 28800);
}

// Keeps the address of the state, not a copy. The state must outlive its use here, and stores that
// are added to it later show up in events without another call.
void AnalyticsManager::InitializeSession(const ClientState& state, std::int64_t user) {
    clientState = &state;
    userId = user;
}

// Takes the run's play time so far, not the time since the last call. The total is worked out
// afresh from its value at the start, so repeated calls do not pile up: from 1000, calls with 30
// and then 60 give 1030 and 1060.
void AnalyticsManager::SetCurrentPlayTime(double playTime, bool forceSave) {
    // A run numbered 0 gets no play time: nothing is saved and no ping is sent.
    if (currentSessionId == 0)
        return;
    currentPlayTime = playTime;
    totalPlayTime = totalPlayTimeAtStart + playTime;
    // The comparison is strict, so a save at 30 s puts the next regular one after 60 s, not at it.
    // A forced save moves this mark too, but has no influence on the ping below.
    if (forceSave || playTime - lastSavedPlayTime > SavePlayTimeFrequency) {
        preferences.SetFloat(PlayTimeKey(currentSessionId), static_cast<float>(currentPlayTime));
        // The total is stored as an int, held at the type's limits if it grows beyond them. The
        // double in memory keeps its fraction, so the rounding of one save does not carry into the
        // next.
        preferences.SetInt(totalPlayTimeKey, SaturateCast<int>(totalPlayTime));
        lastSavedPlayTime = playTime;
        preferences.Save();
    }
    // Runs after the fields above are updated, since the ping reports `currentPlayTime` and
    // `totalPlayTime`.
    if (playTime - lastSentPlayTime > SendPlayTimeFrequency) {
        lastSentPlayTime = playTime;
        SendPing("session_ping");
    }
}

// Relies on the constructor having raised the run's number by one. The event's own fields replace
// the leading ones: in run 8 the `session_id` is 7 and the `playtime` that of run 7, while
// `total_playtime` is still the current total. Nothing marks the event as sent, so a second call
// repeats it.
void AnalyticsManager::TryTrackLastSession() {
    const int previous = WrapSub(currentSessionId, 1);
    const std::string key = PlayTimeKey(previous);
    if (preferences.HasKey(key))
        Send("last_session", Lead::Session,
             {{"session_id", previous}, {"playtime", double{preferences.GetFloat(key)}}, TotalIdleTime()});
}

// Looks the id up among those sent in this run and those restored by the constructor.
void AnalyticsManager::TrackFunnelEvent(std::string_view eventId) {
    if (std::ranges::find(funnelEvents, eventId) != funnelEvents.end())
        return;
    const JsonMember funnelId{"funnel_id", eventId};
    // Without a movement manager the event leaves the fields of the hero and the place out
    // altogether, where `SendPing` would send them with their fallback values.
    if (Movement())
        Send("funnel_event", Lead::Session,
             {Energy(), Position(), TotalIdleTime(), funnelId, UserId(), HeroId(), HeroLevel(), ZoneId(), AreaId()});
    else
        Send("funnel_event", Lead::Session, {TotalIdleTime(), funnelId, UserId()});
    // Stored at once, rather than with the next play time save, so that the step is not repeated
    // if the run ends abruptly.
    funnelEvents.emplace_back(eventId);
    preferences.SetString(funnelEventsKey, fmt::format("{}", fmt::join(funnelEvents, ";")));
    preferences.Save();
}

// Splits the absence at the limit: with a limit of 28800 s, 36000 s away are credited as 28800 and
// wasted as 7200.
void AnalyticsManager::TrackIdleOutcome(const IdleOutcomeDto& idleOutcome, std::string_view source) {
    const double away = idleOutcome.timeIdleInSeconds;
    const double credited = std::min(away, MaxIdleDurationInSeconds());
    // Must come before `Send`, whose leading fields include `total_idletime`; the event then
    // already counts this outcome.
    totalIdleTime = WrapAdd(totalIdleTime, SaturateCast<int>(credited));
    preferences.SetInt(totalIdleTimeKey, totalIdleTime);
    preferences.Save();
    Send("idle_outcome", Lead::Place,
         {{"time_away", away},
          {"idle_time", credited},
          {"idle_area_id", idleOutcome.areaId.value},
          {"wasted_idle_time", away - credited},
          {"source", source},
          Position()});
}

// The team shares come from the engine's units as they stand at the call, so call this when the
// fight is over and before the engine's state changes again. The hero's own health is passed in
// from before the fight and taken from the reward for after it.
void AnalyticsManager::TrackCombatOutcome(const std::vector<FoughtEncounter>& encounters, std::int64_t combatSeed,
                                          std::int64_t instanceSeed, int healthAtStart, const CombatEngine& combat,
                                          bool /*validHash*/, const CombatReward& reward, int energyCost) {
    JsonValue payload = Payload(Lead::Place, {Position(),
                                              {"outcome", EnumName(reward.outcome)},
                                              {"health_after", reward.healthCurrency.amount},
                                              {"health_before", healthAtStart},
                                              {"health_team1", HealthShare(combat, CombatTeam::TeamOne)},
                                              {"health_team2", HealthShare(combat, CombatTeam::TeamTwo)},
                                              {"encounter_count", encounters.size()},
                                              {"combat_seed", combatSeed},
                                              {"instance_seed", instanceSeed},
                                              {"energy_cost", energyCost}});
    // Two encounters give `encounter_0` and `encounter_1` beside an `encounter_count` of 2. The id
    // is that of the enemy encounter, the second of the pair, which must not be null.
    for (std::size_t i = 0; i < encounters.size(); ++i)
        payload.Set(fmt::format("encounter_{}", i), encounters[i].second->id.value);
    analyticsService.SendEvent("combat_outcome", payload);
}

// Takes the health of both teams from the caller, as there is no engine here to work it out from.
void AnalyticsManager::TrackGroupCombatOutcome(const GroupFightOutcome& outcome, double team1Health, double team2Health,
                                               bool /*validHash*/, int energyCost) {
    JsonValue payload = Payload(Lead::Place, {{"outcome", EnumName(outcome.outcome)},
                                              {"health_team1", team1Health},
                                              {"health_team2", team2Health},
                                              {"instance_id", outcome.instanceId.value},
                                              {"encounter_id", outcome.encounterId.value},
                                              {"encounter_level", outcome.encounterLevel},
                                              {"heroes_count", outcome.heroes.size()},
                                              {"combat_seed", outcome.combatSeed},
                                              {"encounter_seed", outcome.encounterSeed},
                                              Position(),
                                              {"loot_seed", outcome.lootSeed},
                                              {"energy_cost", energyCost}});
    const auto& setups = outcome.heroUnitSetups;
    // Heroes and setups belong together by their position. A hero beyond the end of the setups
    // keeps its field with a null level: three heroes and two setups make `hero_level_2` null.
    for (std::size_t i = 0; i < outcome.heroes.size(); ++i) {
        payload.Set(fmt::format("hero_{}", i), outcome.heroes[i]);
        payload.Set(fmt::format("hero_level_{}", i), i < setups.size() ? JsonValue(setups[i].profile.level) : nullptr);
    }
    analyticsService.SendEvent("group_combat_outcome", payload);
}

// Sends an empty object, without even the run's number.
void AnalyticsManager::TrackAgreedToTerms() {
    Send("agreed_to_tos", Lead::Nothing, {});
}

void AnalyticsManager::TrackAreaDiscovered(std::int64_t areaId) {
    Send("area_discovered", Lead::Place, {{"area_id", areaId}, Position()});
}

void AnalyticsManager::TrackDisconnected() {
    Send("disconnected", Lead::Place, {Position()});
}

// Picks its few fields by hand, and the run's play time goes under `time` here, not `playtime`.
// The user is 0 if the connection fails before `InitializeSession`.
void AnalyticsManager::TrackFailedToConnect(const std::exception_ptr& error) {
    Send("failed_to_connect", Lead::Nothing,
         {{"session_id", currentSessionId}, {"time", currentPlayTime}, UserId(), {"details", MessageOf(error)}});
}

void AnalyticsManager::TrackGameStarted() {
    Send("game_started", Lead::Session, {Energy(), TotalIdleTime(), UserId(), HeroId(), ZoneId(), AreaId()});
}

void AnalyticsManager::TrackGather(const ConsumeGatherOutcomeDto& /*outcome*/,
                                   const WorldObjectInstanceBlueprint& instance,
                                   const GatherBlueprint& gatherBlueprint) {
    Send("gather", Lead::Place,
         {Position(),
          {"instance_id", instance.id.value},
          {"gather_id", gatherBlueprint.id.value},
          {"energy_cost", gatherBlueprint.energyCost}});
}

// The current hero has to be in the client state before this call; otherwise the name and the
// class go out as empty texts.
void AnalyticsManager::TrackHeroCreated() {
    const HeroDto* hero = clientState ? clientState->currentHero.get() : nullptr;
    Send("hero_created", Lead::Session,
         {TotalIdleTime(),
          UserId(),
          HeroId(),
          {"name", hero ? hero->name : ""},
          {"class", hero ? EnumName(hero->heroClass) : ""}});
}

// `Lead::Place` already brings a `hero_level` from the client state. The level passed in replaces
// it, so the event is right even if the progression has not caught up.
void AnalyticsManager::TrackHeroLevelUp(int level) {
    Send("hero_level_up", Lead::Place, {{"hero_level", level}, Position()});
}

void AnalyticsManager::TrackLowMemory() {
    SendPing("low_memory");
}

// The position is the caller's, not the movement manager's, and the lead stops short of the zone
// and the area.
void AnalyticsManager::TrackPortalTransition(const PortalBlueprint& from, const PortalBlueprint& to, Vec3 position) {
    Send("portal_transition", Lead::Hero, {{"from", from.id.value}, {"to", to.id.value}, PositionField(position)});
}

void AnalyticsManager::TrackQuestAccepted(const QuestBlueprint& quest) {
    Send("quest_accepted", Lead::Place, {Position(), {"quest_id", quest.id.value}});
}

void AnalyticsManager::TrackQuestClaimed(const ActiveQuest& quest) {
    Send("quest_claimed", Lead::Place, {{"quest_id", quest.Blueprint()->id.value}, Position()});
}

void AnalyticsManager::TrackReconnected() {
    Send("reconnected", Lead::Place, {Position()});
}

void AnalyticsManager::TrackSessionStarted() {
    Send("session_started", Lead::Session, {TotalIdleTime(), UserId(), HeroId()});
}

// A purchase without a world object is sent with an `instance_id` of 0.
void AnalyticsManager::TrackVendorPurchase(const WorldObjectInstanceBlueprint* worldObject,
                                           const VendorBlueprint& vendorBlueprint, const TradeEntryBlueprint& blueprint,
                                           const PurchaseResultDto& /*result*/) {
    Send("vendor_purchase", Lead::Place,
         {{"instance_id", worldObject ? worldObject->id.value : 0},
          {"vendor_id", vendorBlueprint.id.value},
          Position(),
          {"trade_entry_id", blueprint.id.value}});
}

// Uses `Lead::Hero` because `from` and `to` already tell the zones; `zone_id` and `area_id` are
// left out.
void AnalyticsManager::TrackZoneLoaded(std::int64_t zoneId, std::int64_t previousZone, double loadingTime) {
    Send("zone_loaded", Lead::Hero,
         {{"from", previousZone}, {"to", zoneId}, {"loading_time", loadingTime}, Position()});
}

// The common shape of `session_ping` and `low_memory`, which have no fields of their own. The
// hero's level is not among them.
void AnalyticsManager::SendPing(std::string_view eventName) {
    Send(eventName, Lead::Session, {ZoneId(), AreaId(), Energy(), Position(), TotalIdleTime(), UserId(), HeroId()});
}

void AnalyticsManager::Send(std::string_view eventName, Lead lead, std::initializer_list<JsonMember> fields) {
    analyticsService.SendEvent(eventName, Payload(lead, fields));
}

JsonValue AnalyticsManager::Payload(Lead lead, std::initializer_list<JsonMember> fields) const {
    JsonValue payload = JsonValue::Object();
    const auto add = [&payload](std::initializer_list<JsonMember> members) {
        for (const JsonMember& member : members)
            payload.Set(member.name, member.value);
    };
    // These tests depend on the order of the enumerators in `Lead`: `Hero` passes this one and the
    // next but not the third. A new value has to be placed with that in mind.
    if (lead >= Lead::Session)
        add({{"session_id", currentSessionId}, {"playtime", currentPlayTime}, {"total_playtime", totalPlayTime}});
    if (lead >= Lead::Hero)
        add({Energy(), TotalIdleTime(), UserId(), HeroId(), HeroLevel()});
    if (lead >= Lead::Place)
        add({ZoneId(), AreaId()});
    // Added last so that an event can override a leading field, as `TrackHeroLevelUp` and
    // `TryTrackLastSession` do.
    add(fields);
    return payload;
}

// Null both before `InitializeSession` and while the client state has no movement manager yet.
// Callers have to test for it.
const ILocalHeroMovementManager* AnalyticsManager::Movement() const {
    return clientState ? clientState->localHeroMovementManager.get() : nullptr;
}

// Null tells a wallet that is not loaded from one with no energy left, which gives 0.
JsonMember AnalyticsManager::Energy() const {
    const WalletState* wallet = clientState ? clientState->walletState.get() : nullptr;
    return {"energy", wallet ? JsonValue(wallet->GetCurrentAmount(CurrencyBlueprint::Energy)) : nullptr};
}

JsonMember AnalyticsManager::TotalIdleTime() const {
    return {"total_idletime", totalIdleTime};
}

JsonMember AnalyticsManager::UserId() const {
    return {"user_id", userId};
}

// Unlike the level, a missing hero is sent as 0 and not as null.
JsonMember AnalyticsManager::HeroId() const {
    return {"hero_id", clientState ? clientState->CurrentHeroId() : 0};
}

JsonMember AnalyticsManager::HeroLevel() const {
    return {"hero_level", clientState && clientState->progressionState ? JsonValue(clientState->HeroLevel()) : nullptr};
}

JsonMember AnalyticsManager::ZoneId() const {
    return {"zone_id", Movement() ? JsonValue(Movement()->CurrentZone()) : nullptr};
}

// Can be null while `zone_id` is set, when the movement manager has no current area.
JsonMember AnalyticsManager::AreaId() const {
    const AreaData* area = Movement() ? Movement()->CurrentArea() : nullptr;
    return {"area_id", area ? JsonValue(area->AreaId()) : nullptr};
}

// The fallback keeps the two separators, so a reader that splits the field still finds three
// parts, all empty.
JsonMember AnalyticsManager::Position() const {
    return Movement() ? PositionField(Movement()->LocalWorldPosition()) : JsonMember{"position", ";;"};
}

} // namespace tolvaris
