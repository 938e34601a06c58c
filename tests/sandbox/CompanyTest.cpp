/*
 * Tests what one player's client learns of other heroes: their paths, chat, activities, ranks and
 * help in fights. Most tests act through one client or through the controls, then check what the
 * other client's subscriptions have collected. A collection is held by reference and keeps
 * filling, so it must start before the action whose pushes it should show, and back() means the
 * newest push at the moment it is read. Time is simulated: pushes arrive while a call is awaited
 * or while RunFor or Frame moves the clock.
 */
#include "SandboxTest.h"
#include "sandbox/rules/Heroes.h"

#include <set>

namespace tolvaris::sandbox {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Adds a second player with a hero of its own to the client and heroId of the base fixture. The
// constructor asks for that hero's movement once; after that the second client makes no movement
// calls in these tests and just listens.
class Company : public SandboxTest {
protected:
    Company() { Ok(other.Movement().GetHeroMovement(otherId)); }

    IGameClient& other = SignIn("second player");
    // Must stay below other, since members are initialised in declaration order and this one reads
    // other.UserId().
    std::int64_t otherId = controls.CreateHero(other.UserId(), "Other");
};

TEST_F(Company, APathStartsWhereTheHeroIsAndReachesOnlyItsZones) {
    controls.Place(heroId, Starter::village, {0, 0, -32});
    // Asks for a ten-second walk to x. The request gives no starting point, so the from in the
    // answer is the server's own reckoning of where the hero is.
    const auto walk = [&](float x) {
        return ToDomain(
            Ok(client.Movement().MoveHeroByOffset(
                   heroId, {{.endOffset = 10, .to = Vector3Dto{x, 0, 0}, .zoneId = 1, .areaId = Starter::village}}))
                .segments);
    };
    walk(10);
    // One frame short of four seconds, because awaiting the next call takes up the last frame. The
    // hero covers 10 units in 10 seconds, so it turns round at x = 4.
    Frame(4 - frameSeconds);
    const auto& seen = Collect(other.Movement().heroMovementUpdated);
    const std::vector<MovementSegment> path = walk(-10);
    EXPECT_NEAR(path.back().from.x, 4, 0.001);
    EXPECT_EQ(path.back().start, Now());
    EXPECT_EQ(path.back().end, Now().AddSeconds(10));
    // The path still holds the first leg after the turn: one second earlier the hero was at x = 3.
    // An answer with the new leg alone could not be sampled there.
    EXPECT_NEAR(MovementSegments::SamplePosition(path, Now().AddSeconds(-1)).value().x, 3, 0.001);
    EXPECT_EQ(seen.back().segments->back().to->x, -10);

    // The client asks for an Intro segment and gets a Running one back, so the type it sends is
    // not simply taken over.
    const auto arrival = Ok(client.Movement().MoveHeroByOffset(
        heroId, {{.endOffset = 1, .type = MovementSegmentType::Intro, .zoneId = 2, .areaId = Starter::camp}}));
    EXPECT_EQ(arrival.segments->back().type, MovementSegmentType::Running);
    EXPECT_EQ(seen.back().segments->back().zoneId, 2) << "those left behind see the hero go";

    controls.Place(heroId, Starter::camp, {0, 0, -32});
    // Counted after the hero was placed in the camp, so that the ten seconds that follow test
    // standing still and nothing else.
    const std::size_t seenBefore = seen.size();
    RunFor(10);
    EXPECT_EQ(seen.size(), seenBefore);
    controls.Place(otherId, Starter::camp, {0, 0, -32});
    RunFor(4);
    EXPECT_EQ(seen.back().heroId, heroId) << "a newcomer sees those who stand still";

    // Refused in turn: an empty path, an end before the start, an end too far off, an unknown
    // zone, and a coordinate that is finite but close to the largest float.
    for (const auto& bad :
         std::vector<std::vector<MovementSegmentUpdateDto>>{{},
                                                            {{.endOffset = -1, .zoneId = 1}},
                                                            {{.endOffset = 1e300, .zoneId = 1}},
                                                            {{.zoneId = 99}},
                                                            {{.to = Vector3Dto{3e38F, 0, 0}, .zoneId = 1}}})
        EXPECT_GE(CodeOf(client.Movement().MoveHeroByOffset(heroId, bad)), 400);
}

TEST_F(Company, PlayersMeetOnArrivalAndAStillCrowdHearsNothingMore) {
    controls.Place(heroId, Starter::village, {});
    controls.Place(otherId, Starter::village, {2, 0, 0});
    // Lets whatever the placing sets off go by before collecting starts, so that the single
    // message counted below comes from GetHeroMovement.
    RunFor(1);
    const auto& seen = Collect(other.Movement().heroMovementUpdated);
    Ok(client.Movement().GetHeroMovement(heroId));
    ASSERT_EQ(seen.size(), 1u) << "one who has just loaded its world is shown to the zone";
    EXPECT_EQ(seen[0].heroId, heroId);
    RunFor(30);
    EXPECT_EQ(seen.size(), 1u) << "heroes who stand still are not announced again";
}

TEST_F(Company, ANewcomerToACrowdedTownHearsEveryoneInIt) {
    // Enough heroes for the town to take several messages.
    constexpr int crowd = 600;
    // A set, because a hero may be reported more than once and only who was heard of matters. It
    // starts with the second player's hero, which stands in the village too.
    std::set<std::int64_t> townsfolk{otherId};
    for (int number = 0; number < crowd; ++number) {
        const std::int64_t id = controls.CreateHero(scriptedUser, fmt::format("Townsman {}", number));
        // Lays the crowd out in 15 rows of 40: number 85 stands at x = 5, z = 2.
        controls.Place(id, Starter::village, {static_cast<float>(number % 40), 0, static_cast<float>(number / 40)});
        townsfolk.insert(id);
    }
    controls.Place(otherId, Starter::village, {-2, 0, 0});
    // Stands in another zone, so hearing of it would make the sets differ.
    const std::int64_t faraway = controls.CreateHero(scriptedUser, "Faraway");
    controls.Place(faraway, Starter::camp, {});
    controls.Place(heroId, Starter::village, {});
    RunFor(1);
    const auto& seen = Collect(client.Movement().heroMovementUpdated);
    Ok(client.Movement().GetHeroMovement(heroId));
    RunFor(1);
    std::set<std::int64_t> heard;
    for (const HeroMovementDto& movement : seen)
        heard.insert(movement.heroId);
    // Equality checks both directions: nobody in town is missing, and neither the faraway hero nor
    // the listener's own hero is reported.
    EXPECT_EQ(heard, townsfolk);
}

TEST_F(Company, ChatReachesItsZoneAndItsSenderAndIsKeptNewestFirst) {
    const auto& own = Collect(client.Chat().chatMessageUpdated);
    const auto& heard = Collect(other.Chat().chatMessageUpdated);
    for (const char* text : {"one", "two", "three"})
        Ok(client.Chat().SendMessage({.id = -1, .heroId = heroId, .zoneId = 1, .message = text}));
    // Goes to a zone the second player is not in. The sender still gets its own message back,
    // hence four messages for it and three for the other.
    Ok(client.Chat().SendMessage({.heroId = heroId, .zoneId = 2, .message = "far away"}));

    EXPECT_EQ(own.size(), 4u);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_THAT(Ok(other.Chat().GetChatByZone(1, 2)),
                ElementsAre(Field(&ChatMessageDto::message, "three"), Field(&ChatMessageDto::message, "two")));
}

TEST_F(Company, AClientThatReconnectsStillHearsItsZone) {
    const auto& heard = Collect(other.Chat().chatMessageUpdated);
    network.CutConnections();
    // Gives the cut connections time to come back. The second client makes no call afterwards, so
    // its place in the zone has to be restored without one.
    RunFor(6);
    controls.Say(heroId, "Welcome back");
    RunFor(0.5);
    // Exactly one copy must arrive; a subscription left over from the old connection would show up
    // as a second.
    EXPECT_THAT(heard, ElementsAre(Field(&ChatMessageDto::message, "Welcome back")));
}

TEST_F(Company, NobodyActsForAnotherUsersHero) {
    EXPECT_EQ(CodeOf(other.Wallet().GetWallet(heroId)), 403);
    EXPECT_EQ(CodeOf(other.Hero().UnequipItem(heroId, ServerHero().equipped[0])), 403);
    EXPECT_EQ(CodeOf(other.Inventory().GetInventory(ServerHero().inventoryId)), 403);
    EXPECT_EQ(CodeOf(other.Chat().SendMessage({.heroId = heroId, .zoneId = 1, .message = "I am you"})), 403);
    EXPECT_EQ(CodeOf(other.GroupFight().JoinGroup(Starter::banditChief, heroId)), 403);
    EXPECT_EQ(CodeOf(other.Hero().GetHeroesByUser(client.UserId())), 403);
    EXPECT_EQ(CodeOf(other.Hero().CreateHero(client.UserId(), "Cuckoo", HeroClass::Mage)), 403);
    // Looking at what another user's hero wears is allowed, unlike the full inventory or any
    // change.
    EXPECT_EQ(Ok(other.Hero().GetEquippedItem(heroId)).size(), 1u);
}

TEST_F(Company, LeaderboardsRankByScore) {
    controls.SetLevel(otherId, 3, 7);
    controls.GiveItem(heroId, Starter::sword, 9);
    const auto byLevel = Ok(client.Leaderboards().GetTopEntries(LeaderboardBlueprint::HeroLevel, 50));
    ASSERT_EQ(byLevel.size(), 2u);
    // The score joins level and experience in one number: 3 * 10,000,000 + 7 = 30,000,007, so a
    // higher level outranks experience within a level.
    EXPECT_EQ(std::tuple(byLevel[0].placement, byLevel[0].sourceId, byLevel[0].value),
              std::tuple(1, otherId, 30'000'007));
    EXPECT_THAT(Ok(client.Leaderboards().GetTopEntries(LeaderboardBlueprint::ItemLevel, 1)),
                ElementsAre(Field(&LeaderboardEntryDto::sourceId, heroId)));
    // A negative count gives an empty list, not an error.
    EXPECT_THAT(Ok(client.Leaderboards().GetTopEntries(LeaderboardBlueprint::ItemLevel, -1)), IsEmpty());
}

TEST_F(Company, ActivitiesAndNewGameDataAreAnnounced) {
    const auto& activities = Collect(other.Activity().heroActivityUpdated);
    const auto& refreshes = Collect(other.Server().blueprintsRefreshed);
    controls.PublishGameData(StarterWorld());
    Ok(client.Activity().UpdateHeroActivity(heroId, HeroActivityType::Fighting));

    // at() throws if no push has arrived, so a missing announcement fails the test instead of
    // reading past the end.
    EXPECT_EQ(activities.at(0).type, HeroActivityType::Fighting);
    EXPECT_EQ(refreshes.at(0).version, Ok(client.Server().GetServerInfo()).blueprintVersion);
    // The announcement alone does not move the client's own timestamp; it stays behind until the
    // client loads the new data.
    EXPECT_GT(Ok(client.Blueprints().GetAllBlueprints()).lastUpdated, client.BlueprintTimestamp());
}

// Runs the sandbox with its wanderers switched on, so heroes that no test steers are moving,
// chatting and joining groups.
class Wandering : public SandboxTest {
protected:
    Wandering() : SandboxTest({.hasWanderers = true}) {}
};

TEST_F(Wandering, HeroesWalkChatAndHelpAWaitingPlayerTwice) {
    const auto& moves = Collect(client.Movement().heroMovementUpdated);
    const auto& chat = Collect(client.Chat().chatMessageUpdated);
    const auto& lobby = Collect(client.GroupFight().groupUpdated);
    controls.SetLevel(heroId, 10);
    // The second round shows that a helper comes again once the first fight is over.
    for (int fight = 0; fight < 2; ++fight) {
        Ok(client.GroupFight().JoinGroup(Starter::banditChief, heroId));
        // Time for a wanderer to join: the group then counts two, the player's hero and the
        // helper.
        RunFor(12);
        EXPECT_EQ(Ok(client.GroupFight().StartGroupFight(*lobby.back().group, heroId)).heroes->size(), 2u);
        // Lets a little over two minutes pass, in steps of one second, before the group is joined
        // again.
        for (int second = 0; second < 125; ++second)
            Frame(1);
    }
    // Leaves after three seconds, whether or not a helper has come by then. Either way the group
    // must end up empty.
    Ok(client.GroupFight().JoinGroup(Starter::banditChief, heroId));
    RunFor(3);
    Ok(client.GroupFight().LeaveGroup(Starter::banditChief, heroId));
    Frame();
    EXPECT_THAT(*lobby.back().group->heroes, IsEmpty()) << "a wanderer does not wait alone";

    EXPECT_FALSE(chat.empty());
    // One move with different x at its two ends is enough; wanderers that merely stand in place
    // would not pass.
    EXPECT_TRUE(std::ranges::any_of(
        moves, [](const auto& move) { return move.segments->back().from->x != move.segments->back().to->x; }));
}

} // namespace
} // namespace tolvaris::sandbox
