/*
 * Follows the local hero through zones and areas, and tests the lookup that turns a point into an
 * area. The Whereabouts tests send paths through the movement manager, let time pass and then
 * compare events, announcements and positions with what the server holds. Several subscribe
 * listeners that throw, to show that a faulty one does not hold up the session. The Areas tests
 * need no session: they build outlines by hand, or compare the packaged ones with the starter
 * world and with the server's own lookup.
 */
#include "core/Text.h"
#include "engine/platform/Resources.h"
#include "game/state/areas/AreaLookup.h"
#include "game/state/areas/IDiscoveredAreaManager.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "game/state/world/WorldObjectStateManager.h"
#include "sandbox/StarterWorld.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;

class Whereabouts : public SessionFixture {
protected:
    ILocalHeroMovementManager& Movement() { return *state.localHeroMovementManager; }

    // Sends a path of one segment that ends after a second, then runs 1.25 seconds, so that the
    // hero has arrived and the change of area has been noticed when this returns.
    Response<HeroMovementDto> Walk(float x, std::int64_t toZone = zone, std::int64_t area = 0) {
        const auto response =
            Await(Movement().Move({{.endOffset = 1, .to = Vector3Dto{x, 0, 0}, .zoneId = toZone, .areaId = area}}));
        RunFor(1.25);
        return response;
    }
};

TEST_F(Whereabouts, EachEntryIsAnnouncedAndOnlyAnAcceptedDiscoveryStays) {
    Load();
    // A known area is announced before its entry is told to others; a new one once the server has answered.
    std::vector<std::size_t> shownAtEntry;
    const Subscription counting =
        Movement().areaChanged.Subscribe([&] { shownAtEntry.push_back(announcements.shown.size()); });
    const Subscription faulty = Movement().areaChanged.Subscribe([] { throw Error("a faulty listener"); });
    faults.Refuse("Areas_DiscoverArea");
    // Seven walks make five entries: 70 still lies in Grove, and 500 lies in no area. The first
    // discovery is refused, so Grove is new once more on the second visit.
    for (const float x : {60.f, 70.f, 0.f, 60.f, 0.f, 60.f, 500.f})
        Walk(x);
    EXPECT_THAT(announcements.shown,
                ElementsAre("Grove/", "Meadow/", "Grove/New Area Discovered!", "Meadow/", "Grove/"));
    // Both entries into a new Grove are told before their announcement, at 0 and 2. The entries
    // into known areas find their own announcement already counted, at 2, 4 and 5.
    EXPECT_THAT(shownAtEntry, ElementsAre(0u, 2u, 2u, 4u, 5u));
    // Both attempts are recorded, the refused one included.
    EXPECT_EQ(sink.Named("area_discovered").size(), 2u);
    EXPECT_TRUE(HasLogged("Entering Area Grove 9002 z:9000"));
    ExpectStoresMatchServer();
}

TEST_F(Whereabouts, ALateAnswerBringsTheNewsOnceTheDiscoveryStands) {
    Load();
    faults.Delay("Areas_DiscoverArea", 3);
    Walk(60);
    RunFor(1);
    // At most 2.25 of the 3 seconds that the answer takes have passed, so the name of the area is
    // shown without waiting for it any longer.
    EXPECT_THAT(announcements.shown, ElementsAre("Grove/"));
    RunFor(3);
    EXPECT_TRUE(state.discoveredAreaManager->DiscoveredAreas().Contains(grove));
    EXPECT_THAT(announcements.shown, ElementsAre("Grove/", "Grove/New Area Discovered!"));
    ExpectStoresMatchServer();
}

TEST_F(Whereabouts, ADiscoveryThatFailsIsNoNews) {
    Load();
    // The discovery breaks down on the client, before anything is sent, and leaves the area listed.
    const Subscription faulty = state.discoveredAreaManager->DiscoveredAreas().collectionChanged.Subscribe(
        [] { throw Error("a faulty listener"); });
    Walk(60);
    // Long enough for a second announcement, such as a late answer brings, to show up if there
    // were one.
    RunFor(2);
    EXPECT_THAT(announcements.shown, ElementsAre("Grove/"));
    EXPECT_TRUE(HasLogged("a faulty listener"));
}

TEST_F(Whereabouts, AnUpcomingZoneHoldsAreasBackUntilTheHeroIsThere) {
    Load();
    std::vector<std::int64_t> zones;
    const Subscription faulty = Movement().zoneChanged.Subscribe([&](std::int64_t id) {
        zones.push_back(id);
        throw Error("a faulty listener");
    });
    Movement().SetUpcomingZone(otherZone);
    Walk(60);
    EXPECT_EQ(Movement().ZoneFromLocalMovement(), zone);
    // Grove lies at 60, but while another zone is upcoming the area stays at the last one found.
    EXPECT_EQ(Movement().CurrentArea()->AreaId(), meadow);

    Walk(0, otherZone, cave);
    Movement().SetUpcomingZone(ILocalHeroMovementManager::noUpcomingZone);
    Frame();
    EXPECT_EQ(Movement().CurrentArea()->AreaId(), cave);
    // The zone is told once: the exception does not make later frames repeat the change.
    EXPECT_THAT(zones, ElementsAre(otherZone));
}

TEST_F(Whereabouts, APathIsSampledAlsoBeforeItStarts) {
    const DateTime start = Now().AddSeconds(10);
    controls.Edit(heroId, [&](sandbox::HeroRecord& hero) {
        hero.movement = {{start, start.AddSeconds(4), {2, 0, 0}, {2, 0, 8}, zone, meadow}};
    });
    // Load asks for the movement, so the refusal has to be in place first.
    faults.Refuse("Movement_GetHeroMovement");
    Load();
    EXPECT_EQ(Movement().LastServerMovement(), nullptr);
    EXPECT_EQ(Movement().ServerWorldPosition(), Vec3(0));

    Await(Movement().RefreshFromServer());
    EXPECT_EQ(Movement().CurrentZone(), zone);
    // The path starts ten seconds after the time taken above. Until then its first point is the
    // position, and the direction is already a flat vector of length 1.
    EXPECT_EQ(Movement().LocalWorldPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(Movement().CurrentDirection().y, 0);
    EXPECT_NEAR(glm::length(Movement().CurrentDirection()), 1, 1e-5);

    // Measured from the current time, so this lands one second into the path whatever the calls
    // above took: 8 units in 4 seconds make z = 2.
    Frame((start - Now()).TotalSeconds() + 1);
    EXPECT_NEAR(Movement().ServerWorldPosition().z, 2, 1e-4);
    EXPECT_NEAR(Movement().CurrentDirection().z, 1, 1e-5);
    // This is the end of the path, even though the hero is still on its way there.
    EXPECT_EQ(Movement().StoppedSinceTime(), start.AddSeconds(4));

    controls.Edit(heroId, [](sandbox::HeroRecord& hero) { hero.movement.clear(); });
    Await(Movement().RefreshFromServer());
    EXPECT_EQ(Movement().CurrentZone(), zone) << "an answer without a path leaves the last one";
    EXPECT_THROW(Await(Movement().Move({})), ArgumentError);
}

TEST_F(Whereabouts, NothingIsSentWhileDisconnectedAndAReconnectionPutsTheHeroBack) {
    Load();
    bool invalidated = false;
    const Subscription noting = Movement().localHeroPositionInvalidated.Subscribe([&] { invalidated = true; });
    const DateTime stopped = Movement().StoppedSinceTime();
    Disconnect();
    // The failure comes from the client itself: the count at the end shows that no move was sent,
    // and the path is left as it was.
    EXPECT_EQ(Walk(9).status.code, 101);
    EXPECT_EQ(Movement().StoppedSinceTime(), stopped);

    controls.Place(heroId, meadow, {3, 0, 4});
    // The reconnection goes on by itself as time passes; the event tells when the server's
    // position has replaced the local one.
    RunUntil([&] { return invalidated; });
    EXPECT_EQ(Movement().LocalWorldPosition(), Vec3(3, 0, 4));
    EXPECT_EQ(faults.Count("Movement_MoveHeroByOffset"), 0);
}

TEST_F(Whereabouts, TheWayBackToTheStartIsAPathThatTheServerTakes) {
    // The strings hold x, y and z, the ids the zone and the area. Publishing comes before Load so
    // that the session starts with this data.
    controls.PublishGameData(
        WorldWith({{.key = "hero.start_position", .strings = {"1.5", "0", "-2"}, .ids = {otherZone, cave}}}));
    Load();
    std::vector<MovementSegmentUpdateDto> path;
    const Subscription noting =
        Movement().localHeroPositionReset.Subscribe([&](const auto& segments) { path = segments; });
    Movement().ResetPositionToTutorialIsland();
    // Ends the test before the indexing below if the path is shorter.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_FALSE(path[0].from);
    EXPECT_EQ(path[1].to->x, 1);
    // This is 1.1 as a float, widened to double; an exact comparison with 1.1 would fail.
    EXPECT_EQ(path[1].endOffset, 1.100000023841858);

    Ok(Movement().Move(path));
    RunFor(2);
    EXPECT_EQ(Movement().ServerWorldPosition(), Vec3(1.5, 0, -2));
    EXPECT_EQ(Movement().CurrentArea()->AreaId(), cave);
}

TEST_F(Whereabouts, ADefeatedEncounterShowsAgainWhenItsLastEntryHasRespawned) {
    controls.Edit(heroId, [&](sandbox::HeroRecord& hero) {
        // A pack is back about 60 seconds after its defeat: at 55 den is still hidden, at 61
        // object 2 shows again.
        hero.defeated = {{heroId, Now().AddSeconds(-55), pack, den}, {heroId, Now().AddSeconds(-61), pack, 2}};
    });
    Load();
    WorldObjectStateManager& objects = *state.worldObjectStateManager;
    EXPECT_FALSE(objects.IsVisible(den));
    EXPECT_TRUE(objects.IsVisible(2));

    Texts changes;
    const Subscription faulty =
        objects.visibleStatusChanged.Subscribe([&](std::int64_t id, bool visible, VisibilitySource) {
            changes.push_back(fmt::format("{} {}", id, visible));
            if (visible)
                throw Error("a faulty listener");
        });
    // Den was due back in 5 seconds, and the newer entry puts that off to 10. The entry for object
    // 4 is already past its time when it is added and changes nothing.
    objects.AddDefeatedEncounterLogEntry({heroId, Now().AddSeconds(-50), pack, den});
    objects.AddDefeatedEncounterLogEntry({heroId, Now().AddSeconds(-50), pack, 3});
    objects.AddDefeatedEncounterLogEntry({heroId, Now().AddSeconds(-61), pack, 4});
    RunFor(9.9);
    // Den is told as hidden again although it already was. Had its older entry decided, "9001
    // true" would stand here too.
    EXPECT_THAT(changes, ElementsAre("9001 false", "3 false"));
    RunFor(2.2);
    // The exception thrown for den does not keep object 3 from being told.
    EXPECT_THAT(changes, ElementsAre("9001 false", "3 false", "9001 true", "3 true"));

    objects.AddConsumedGatherLogEntry({heroId, Now(), 1, 5, 1});
    objects.AddConsumedGatherLogEntry({heroId, Now(), 1, 5, 2});
    // Of two entries for one object, the one added later is kept.
    EXPECT_EQ(objects.GetGatherLogEntry(5)->cycleId, 2);
    EXPECT_FALSE(objects.GetGatherLogEntry(6));
}

TEST(Areas, APointIsInsideAlsoInLineWithAKnot) {
    // The repeated knot makes an edge of length zero. Seen from above, inside means |x| + |z| <
    // 10, whatever the height. Six of the eight points below share an x or a z with a knot, where
    // a test that counts the edges crossed by a ray can count a corner twice.
    const AreaData diamond(1, 0, {{0, 5, -10}, {10, 5, 0}, {10, 5, 0}, {0, 5, 10}, {-10, 5, 0}});
    for (const Vec3& inside : {Vec3(0, 0, 0), Vec3(0, 3, 9), Vec3(4, 0, -4)})
        EXPECT_TRUE(diamond.IsPointInside(inside)) << inside.x << " " << inside.z;
    for (const Vec3& outside : {Vec3(0, 0, 11), Vec3(0, 0, -11), Vec3(-10, 0, 5), Vec3(10, 0, 5), Vec3(8, 0, 8)})
        EXPECT_FALSE(diamond.IsPointInside(outside)) << outside.x << " " << outside.z;

    EXPECT_EQ(diamond.Center().y, 5);
    EXPECT_EQ(diamond.GetClosestPoint({1, 3, 1}).distance, 0);
    EXPECT_EQ(diamond.GetClosestPoint({14, 3, 0}).point, Vec3(10, 0, 0));
    // The closest point lies at height 0, so from (14, 3, 0) it is 4 across and 3 down, which
    // makes 5.
    EXPECT_EQ(diamond.GetClosestPoint({14, 3, 0}).distance, 5);
    EXPECT_FALSE(AreaData(2, 0, {}).IsPointInside({}));
}

TEST(Areas, TheHighestPriorityWinsAndThenTheFirst) {
    // Writes a square that starts at the origin and has the given side. The doubled braces come
    // out as single ones in the JSON.
    const auto area = [](int id, int priority, int size) {
        return fmt::format(R"({{"areaId":{0},"priority":{1},"knots":[[0,0,0],[{2},0,0],[{2},0,{2}],[0,0,{2}]]}})", id,
                           priority, size);
    };
    const AreaLookup lookup = AreaLookup::Parse(
        fmt::format(R"({{"zones":[{{"zoneId":7,"boundsCenter":[5,0,5],"boundsExtents":[5,0,5],"areas":[{},{},{}]}}]}})",
                    area(1, 1, 10), area(2, 2, 4), area(3, 1, 10)));
    // All three squares hold (2, 2), and priority 2 wins. (6, 6) lies outside the square of 4,
    // which leaves 1 and 3 with equal priority, and the first in the list wins.
    EXPECT_EQ(lookup.GetArea(7, {2, 0, 2})->AreaId(), 2);
    EXPECT_EQ(lookup.GetArea(7, {6, 0, 6})->AreaId(), 1);
    EXPECT_EQ(lookup.GetArea(7, {15, 0, 5}), nullptr);
    EXPECT_EQ(lookup.GetArea(8, {2, 0, 2}), nullptr);
    EXPECT_EQ(lookup.GetArea(3), lookup.GetZoneAreas(7).back());
    // Extents are half sizes: 5 + 5 = 10.
    EXPECT_EQ(lookup.GetZoneData(7)->ZoneBounds().Max(), Vec3(10, 0, 10));
}

TEST(Areas, ThePackagedOutlinesHoldTheObjectsOfTheirAreas) {
    const AreaLookup lookup = AreaLookup::Load(Resources());
    for (const auto& instance : StarterWorld().worldObjectInstances) {
        const AreaData* area = lookup.GetArea(instance->zoneId, ToKorvexVector(instance->position));
        // 0 stands for no area on both sides, so an object outside the outlines has to name none.
        EXPECT_EQ(area ? area->AreaId() : 0, instance->areaId.value) << "object " << instance->id;
    }
}

/// The server decides idle and quests by the area that the client shows, also on a border and at a knot.
TEST(Areas, TheServerFindsTheAreaThatTheClientShows) {
    const AreaLookup lookup = AreaLookup::Load(Resources());
    const sandbox::AreaOutlines& outlines = sandbox::StarterAreas();
    for (const ZoneAreaData& zone : lookup.AllAreas()) {
        std::vector<float> lines;
        // Quarter steps from -52 to 52, which floats hold exactly. The coordinates of the knots
        // are added below and serve both axes, so points level with a knot are tried as well.
        for (int step = -208; step <= 208; ++step)
            lines.push_back(static_cast<float>(step) / 4);
        for (const AreaData& area : zone.Areas())
            for (const Vec3& knot : area.Knots())
                lines.insert(lines.end(), {knot.x, knot.z});
        int differences = 0;
        for (const float x : lines) {
            for (const float z : lines) {
                const AreaData* const shown = lookup.GetArea(zone.ZoneId(), {x, 0, z});
                const std::int64_t found = outlines.Find(zone.ZoneId(), {x, 0, z}).value;
                // The count goes up for each mismatch, but only the first four of a zone are
                // reported, which keeps the output readable when outlines differ widely.
                if (found != (shown ? shown->AreaId() : 0) && ++differences < 5)
                    ADD_FAILURE() << "at " << x << ", " << z << " of zone " << zone.ZoneId() << " the server finds "
                                  << found;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

/// A point in no area gets no position report, and a portal that starts or ends in none does not open.
TEST(Areas, TheStartAndBothEndsOfEveryPortalLieInAnAreaOfTheirZone) {
    const AreaLookup lookup = AreaLookup::Load(Resources());
    const BlueprintCollection world = StarterWorld();
    // The projection reaches the key through the blueprint pointer, which is why start is
    // dereferenced twice below.
    const auto start = std::ranges::find(world.configs, ConfigBlueprint::Hero_StartPosition, &ConfigBlueprint::key);
    ASSERT_NE(start, world.configs.end());
    const ConfigBlueprint& config = **start;
    // A missing or unreadable coordinate becomes 0 instead of failing here.
    const auto coordinate = [&](int index) { return ParseNumber<float>(config.GetString(index, "")).value_or(0); };
    const AreaData* area = lookup.GetArea(config.GetId(0, 0), {coordinate(0), coordinate(1), coordinate(2)});
    EXPECT_EQ(area ? area->AreaId() : 0, config.GetId(1, 0));
    for (const auto& portal : world.portals) {
        const Vec3 position = ToKorvexVector(portal->position);
        // Two lengths of the normal in front of the portal, looked up in the portal's own zone.
        const Vec3 exit = position + 2.0f * ToKorvexVector(portal->normal);
        EXPECT_NE(lookup.GetArea(portal->zoneId, position), nullptr) << "portal " << portal->id;
        EXPECT_NE(lookup.GetArea(portal->zoneId, exit), nullptr) << "the way out of portal " << portal->id;
    }
}

} // namespace
} // namespace tolvaris
