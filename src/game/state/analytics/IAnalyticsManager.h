#pragma once

#include "engine/platform/Math.h"
#include "game/state/Forward.h"

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvaris {

class CombatEngine;
struct CombatReward;
struct ConsumeGatherOutcomeDto;
struct GroupFightOutcome;
struct IdleOutcomeDto;
struct PurchaseResultDto;

/// The named analytics events. Nothing waits for them; a field whose source does not exist yet is null.
class IAnalyticsManager {
public:
    using FoughtEncounter =
        std::pair<BlueprintPtr<WorldObjectInstanceBlueprint>, BlueprintPtr<EnemyEncounterBlueprint>>;

    virtual ~IAnalyticsManager() = default;

    virtual void InitializeSession(const ClientState& clientState, std::int64_t userId) = 0;
    /// `playTime` is this run's, in seconds. Saves it every 30 s or when forced, and pings every 120 s.
    virtual void SetCurrentPlayTime(double playTime, bool forceSave) = 0;

    virtual void TrackAgreedToTerms() = 0;
    virtual void TrackAreaDiscovered(std::int64_t areaId) = 0;
    virtual void TrackCombatOutcome(const std::vector<FoughtEncounter>& encounters, std::int64_t combatSeed,
                                    std::int64_t instanceSeed, int healthAtStart, const CombatEngine& combat,
                                    bool validHash, const CombatReward& reward, int energyCost) = 0;
    virtual void TrackDisconnected() = 0;
    virtual void TrackFailedToConnect(const std::exception_ptr& error) = 0;
    /// Each id is sent once an installation.
    virtual void TrackFunnelEvent(std::string_view eventId) = 0;
    virtual void TrackGameStarted() = 0;
    virtual void TrackGather(const ConsumeGatherOutcomeDto& outcome, const WorldObjectInstanceBlueprint& instance,
                             const GatherBlueprint& gatherBlueprint) = 0;
    virtual void TrackGroupCombatOutcome(const GroupFightOutcome& outcome, double team1Health, double team2Health,
                                         bool validHash, int energyCost) = 0;
    virtual void TrackHeroCreated() = 0;
    virtual void TrackHeroLevelUp(int level) = 0;
    /// Also adds the credited time to the installation's total.
    virtual void TrackIdleOutcome(const IdleOutcomeDto& idleOutcome, std::string_view source) = 0;
    virtual void TrackLowMemory() = 0;
    virtual void TrackPortalTransition(const PortalBlueprint& from, const PortalBlueprint& to, Vec3 position) = 0;
    virtual void TrackQuestAccepted(const QuestBlueprint& quest) = 0;
    virtual void TrackQuestClaimed(const ActiveQuest& quest) = 0;
    virtual void TrackReconnected() = 0;
    virtual void TrackSessionStarted() = 0;
    /// `worldObject` may be null.
    virtual void TrackVendorPurchase(const WorldObjectInstanceBlueprint* worldObject,
                                     const VendorBlueprint& vendorBlueprint, const TradeEntryBlueprint& blueprint,
                                     const PurchaseResultDto& result) = 0;
    virtual void TrackZoneLoaded(std::int64_t zoneId, std::int64_t previousZone, double loadingTime) = 0;
    /// Sends nothing unless the previous run saved its play time.
    virtual void TryTrackLastSession() = 0;
};

} // namespace tolvaris
