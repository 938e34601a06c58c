#pragma once

#include "game/state/analytics/IAnalyticsManager.h"
#include "json/JsonValue.h"

#include <string>

namespace tolvaris {

/// Builds each event from the client state, and keeps count of runs, play time, idle time and funnel steps.
class AnalyticsManager final : public IAnalyticsManager {
public:
    static constexpr double SavePlayTimeFrequency = 30;
    static constexpr double SendPlayTimeFrequency = 120;
    /// The preferences key of the run's number.
    static constexpr std::string_view sessionIdKey = "SessionId";

    /// Counts this run.
    AnalyticsManager(IAnalyticsService& analyticsService, Preferences& preferences);

    /// The most idle time that one outcome credits; 0 before there is game data.
    double MaxIdleDurationInSeconds() const;

    void InitializeSession(const ClientState& state, std::int64_t user) override;
    void SetCurrentPlayTime(double playTime, bool forceSave) override;
    void TrackAgreedToTerms() override;
    void TrackAreaDiscovered(std::int64_t areaId) override;
    void TrackCombatOutcome(const std::vector<FoughtEncounter>& encounters, std::int64_t combatSeed,
                            std::int64_t instanceSeed, int healthAtStart, const CombatEngine& combat, bool validHash,
                            const CombatReward& reward, int energyCost) override;
    void TrackDisconnected() override;
    void TrackFailedToConnect(const std::exception_ptr& error) override;
    void TrackFunnelEvent(std::string_view eventId) override;
    void TrackGameStarted() override;
    void TrackGather(const ConsumeGatherOutcomeDto& outcome, const WorldObjectInstanceBlueprint& instance,
                     const GatherBlueprint& gatherBlueprint) override;
    void TrackGroupCombatOutcome(const GroupFightOutcome& outcome, double team1Health, double team2Health,
                                 bool validHash, int energyCost) override;
    void TrackHeroCreated() override;
    void TrackHeroLevelUp(int level) override;
    void TrackIdleOutcome(const IdleOutcomeDto& idleOutcome, std::string_view source) override;
    void TrackLowMemory() override;
    void TrackPortalTransition(const PortalBlueprint& from, const PortalBlueprint& to, Vec3 position) override;
    void TrackQuestAccepted(const QuestBlueprint& quest) override;
    void TrackQuestClaimed(const ActiveQuest& quest) override;
    void TrackReconnected() override;
    void TrackSessionStarted() override;
    void TrackVendorPurchase(const WorldObjectInstanceBlueprint* worldObject, const VendorBlueprint& vendorBlueprint,
                             const TradeEntryBlueprint& blueprint, const PurchaseResultDto& result) override;
    void TrackZoneLoaded(std::int64_t zoneId, std::int64_t previousZone, double loadingTime) override;
    void TryTrackLastSession() override;

private:
    /// Which of the fields that describe the moment an event starts with. Each includes those before it.
    enum class Lead { Nothing, Session, Hero, Place };

    /// The leading fields, then `fields`. A name that occurs in both keeps its first place and takes the later value.
    JsonValue Payload(Lead lead, std::initializer_list<JsonMember> fields) const;
    void Send(std::string_view eventName, Lead lead, std::initializer_list<JsonMember> fields);
    void SendPing(std::string_view eventName);

    const ILocalHeroMovementManager* Movement() const;
    JsonMember Energy() const;
    JsonMember TotalIdleTime() const;
    JsonMember UserId() const;
    JsonMember HeroId() const;
    JsonMember HeroLevel() const;
    JsonMember ZoneId() const;
    JsonMember AreaId() const;
    JsonMember Position() const;

    IAnalyticsService& analyticsService;
    Preferences& preferences;
    const ClientState* clientState = nullptr;
    std::int64_t userId = 0;
    int currentSessionId;
    double currentPlayTime = 0;
    double totalPlayTimeAtStart;
    double totalPlayTime;
    double lastSavedPlayTime = 0;
    double lastSentPlayTime = 0;
    int totalIdleTime;
    /// In the order they were sent.
    std::vector<std::string> funnelEvents;
};

} // namespace tolvaris
