#pragma once

#include "core/Log.h"
#include "domain/Blueprints.h"
#include "domain/rewards/RewardCollection.h"
#include "engine/platform/Preferences.h"
#include "game/state/ClientState.h"
#include "game/state/IAnnouncements.h"
#include "game/state/ILootDropManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/analytics/IAnalyticsService.h"
#include "game/state/time/FakeServerTime.h"
#include "tests/support/SandboxFixture.h"

#include <gmock/gmock.h>

namespace tolvaris {

using Texts = std::vector<std::string>;

/// The records that these tests add to the starter world.
namespace TestData {
/// The meadow spans x and z from -50 to 50, and the grove lies east of it. The cave has no outline.
inline constexpr std::int64_t zone = 9000, otherZone = 9001, meadow = 9001, grove = 9002, cave = 9003;
inline constexpr Id<ItemBlueprint> sword{9001}, greatsword{9002}, shield{9003}, ringOfFire{9004};
inline constexpr Id<StackItemBlueprint> ore{9001};
/// The second level of the slash unlocks at hero level 5; the ring grants the fire.
inline constexpr Id<CombatSkillBlueprint> slash{9001}, slash2{9002}, kick{9003}, fire{9004};
/// For two heroes; it respawns after 60 s.
inline constexpr Id<EnemyEncounterBlueprint> pack{9001};
inline constexpr Id<WorldObjectInstanceBlueprint> den{9001};
inline constexpr Id<WorldObjectBlueprint> giver{9002};
/// The errand (one talk, 10 gold) is followed by the journey (to the grove). The hunt (8 kills, 3 pelts) is handed in
/// at the den. The chores have one talk each.
inline constexpr Id<QuestBlueprint> errand{9001}, journey{9002}, hunt{9003}, broken{9004}, firstChore{9010};
inline constexpr Id<QuestObjectiveBlueprint> talk{9001}, travel{9002}, kills{9003}, pelts{9004};

const BlueprintCollection& World();
/// The world with these configuration rows in place of any with their keys.
BlueprintCollection WorldWith(std::vector<ConfigBlueprint> rows);
} // namespace TestData

class RecordedAnalytics final : public IAnalyticsService {
public:
    void SendEvent(std::string_view name, const JsonValue& data) override {
        events.push_back({std::string(name), data});
    }
    std::vector<JsonValue> Named(std::string_view name) const;

    std::vector<JsonMember> events;
};

class RecordedAnnouncements final : public IAnnouncements {
public:
    void AddAnnouncement(AnnouncementObject banner) override {
        shown.push_back(banner.message + "/" + banner.subMessage);
    }
    void SetReady(bool) override {}
    bool IsBusy() const override { return false; }

    Texts shown;
};

class RecordedLoot final : public ILootDropManager {
public:
    void AddCurrencyToQueue(const CurrencyReward& item, std::optional<Vec3> source) override;
    float AddItemToQueue(EvaluatedItemPtr item, std::optional<Vec3> source, bool wasted) override;
    void AddProgressionToQueue(const ProgressionReward& item, std::optional<Vec3> source) override;

    Texts drops;
    float flightSeconds = 2;
};

/// A session on the sandbox. Its hero starts in the meadow with no items, quests or active skills.
class SessionFixture : public testing::Test, public SandboxFixture {
protected:
    SessionFixture();
    ~SessionFixture() override { scheduler.EndFlows(); }

    /// Loads the session from what the server has now.
    Task<> LoadSession();
    /// Also lets the hero enter its area, and forgets what was announced and called on the way.
    void Load();
    /// Breaks the connection and waits until the client has noticed.
    void Disconnect();
    void ExpectStoresMatchServer();
    bool HasLogged(std::string_view text) const;

    /// What the session talks to: the sandbox's client, unless a test puts another in front of it.
    IGameClient* sessionClient = &client;
    Texts log;
    Subscription logging = Log::Listen([this](const LogEntry& entry) { log.push_back(entry.message); });
    Preferences preferences;
    FakeServerTime serverTime;
    RecordedAnalytics sink;
    RecordedAnnouncements announcements;
    Ref<RecordedLoot> loot = MakeRef<RecordedLoot>();
    AnalyticsManager analytics{sink, preferences};
    ClientState state{preferences, ""};
};

} // namespace tolvaris
