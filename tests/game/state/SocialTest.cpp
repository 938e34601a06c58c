/*
 * Exercises what a session shows of other heroes: zone chat, fight lobbies, profiles, activity and
 * leaderboards. A scripted hero acts on the server through controls, or a test raises a push on
 * the client itself, and RunFor gives the news time to arrive before the managers in state are
 * read. Call counts from faults tell an answer out of the client's own store from one that the
 * server was asked for.
 */
#include "game/state/social/IChatManager.h"
#include "game/state/social/IGroupFightManager.h"
#include "game/state/social/IHeroActivityProvider.h"
#include "game/state/social/IHeroPublicProfileProvider.h"
#include "game/state/social/ILeaderboardManager.h"
#include "tests/game/state/SessionFixture.h"

namespace tolvaris {
namespace {

using namespace TestData;
using testing::ElementsAre;

// Gives whatever position the test has put in place, whichever hero is asked for; an empty one
// means that the position is unknown.
class Bystander final : public IHeroPositionProvider {
public:
    std::optional<HeroPosition> TryGetHeroPosition(std::int64_t) const override { return place; }
    std::optional<HeroPosition> place;
};

class Social : public SessionFixture {
protected:
    std::int64_t AddHero(const char* name) {
        const std::int64_t id = controls.AddScriptedHero(name);
        controls.PlaceAt(id, den);
        return id;
    }

    // Lists the newest message first. A question mark is added where the id is negative, which
    // marks a message that the client shows but the server has not confirmed yet.
    Texts Chat() {
        Texts lines;
        for (const ChatMessage& line : state.chatManager->GetChat(zone))
            lines.push_back(line.id < 0 ? line.message + "?" : line.message);
        return lines;
    }

    // Initialised with the fixture, so Anna is on the server before a test body calls Load.
    const std::int64_t anna = AddHero("Anna");
};

TEST_F(Social, AMessageShowsAtOnceAndStaysOnlyIfTheServerTakesIt) {
    controls.Say(anna, "old");
    Load();
    faults.Refuse("Chat_SendMessage");
    Ignore(state.chatManager->SendChatMessage({.heroId = heroId, .zoneId = zone, .message = "lost"}));
    Ignore(state.chatManager->SendChatMessage({.heroId = heroId, .zoneId = zone, .message = "psst", .isNearby = true}));
    EXPECT_THAT(Chat(), ElementsAre("psst?", "lost?", "old"));
    RunFor(0.5);
    EXPECT_THAT(Chat(), ElementsAre("psst", "old"));

    for (int i = 1; i <= 29; ++i)
        controls.Say(anna, std::to_string(i));
    RunFor(0.5);
    // Two lines and 29 new ones make 31; the chat keeps 30, and "old" drops out at the end.
    EXPECT_EQ(Chat().size(), 30u);
    EXPECT_EQ(Chat().back(), "psst");

    faults.Refuse("Chat_GetChatByZone");
    // A failed fetch empties the list rather than leaving the earlier lines.
    Await(state.chatManager->FetchChatByZone(zone));
    EXPECT_THAT(Chat(), ElementsAre());
}

TEST_F(Social, NearbyMessagesAreHeardWithinRangeOnly) {
    controls.PublishGameData(WorldWith({{.key = "chat.nearby_range", .values = {35}}}));
    Load();
    const auto bystander = MakeRef<Bystander>();
    const auto say = [&](const char* text, std::optional<HeroPosition> place) {
        bystander->place = place;
        controls.Say(anna, text, true);
        // The push has to arrive while this position still holds, before the next call moves the
        // bystander.
        RunFor(0.25);
    };
    say("before the world", HeroPosition{{}, zone});
    state.chatManager->SetHeroMovement(bystander.Get());
    say("unseen", std::nullopt);
    say("elsewhere", HeroPosition{{}, otherZone});
    // This point differs from the origin in height alone and is still out of range, so height
    // counts towards the distance.
    say("at the edge", HeroPosition{{0, 35, 0}, zone});
    say("close", HeroPosition{{34.9f, 0, 0}, zone});
    EXPECT_THAT(Chat(), ElementsAre("close"));
}

TEST_F(Social, TheServerIsAskedToJoinOnlyWhereThereMayBeRoom) {
    Load();
    IGroupFightManager& groups = *state.groupFightManager;
    const std::int64_t ben = AddHero("Ben");
    controls.JoinGroup(anna, den);
    controls.JoinGroup(ben, den);
    RunFor(0.25);
    EXPECT_FALSE(Await(groups.JoinGroup(den)));
    EXPECT_FALSE(Await(groups.JoinGroup(404404)));
    EXPECT_FALSE(Await(groups.LeaveGroup(den)));
    // The client knows from the pushes that den holds two heroes, does not know 404404 and is in
    // no lobby itself, so all three answers come without a request.
    EXPECT_EQ(faults.Count(sandbox::Faults::anyCall), 0);

    controls.LeaveGroup(ben, den);
    RunFor(0.25);
    faults.Refuse("GroupFight_JoinGroup");
    EXPECT_FALSE(Await(groups.JoinGroup(den)));
    EXPECT_TRUE(Await(groups.JoinGroup(den)));
    EXPECT_TRUE(Await(groups.JoinGroup(den))) << "a member renews its place in a full lobby";
    EXPECT_THAT(groups.Get(den).Value().heroes, ElementsAre(anna, heroId));
    EXPECT_TRUE(Await(groups.LeaveGroup(den)));
    EXPECT_THAT(groups.Get(den).Value().heroes, ElementsAre(anna));
}

TEST_F(Social, ALobbyWithMembersNeverSeenStillTakesAJoin) {
    Load();
    const std::int64_t ben = AddHero("Ben");
    GroupFightDto lobby{den, std::in_place, std::in_place};
    lobby.heroes->assign({anna, ben});
    // Two heroes but one timestamp: the missing one keeps the lobby from counting as full, unlike
    // the two members in the test above, and the request goes out.
    lobby.timestamps->assign({serverTime.UtcNow()});
    client.GroupFight().groupUpdated.Raise({lobby, GroupFightUpdateType::Join, std::nullopt});
    EXPECT_TRUE(Await(state.groupFightManager->JoinGroup(den)));
    EXPECT_EQ(faults.Count("GroupFight_JoinGroup"), 1);
}

TEST_F(Social, AFightIsToldBeforeItsLobbyEmpties) {
    Load();
    IGroupFightManager& groups = *state.groupFightManager;
    Await(groups.JoinGroup(den));
    RunFor(0.25);
    Texts told;
    Subscriptions listening;
    listening += groups.groupFightStarted.Subscribe([&] { told.push_back("fight"); });
    listening += groups.Get(den).Changed().Subscribe([&] { told.push_back("lobby"); });
    listening += groups.localHeroGroupChanged.Subscribe([&] { told.push_back("mine"); });

    const GroupFightDto empty{den, std::in_place, std::in_place};
    auto& pushes = client.GroupFight().groupUpdated;
    pushes.Raise({empty, GroupFightUpdateType::Fight, empty});
    pushes.Raise({empty, GroupFightUpdateType::Fight, std::nullopt});
    pushes.Raise({});
    // The first push gives the fight, the emptied lobby and the local hero's leaving, in that
    // order. The second carries no fight and tells of the lobby alone; the default one tells
    // nothing.
    EXPECT_THAT(told, ElementsAre("fight", "lobby", "mine", "lobby"));
}

TEST_F(Social, ProfilesShareRequestsAndFollowPushes) {
    RunFor(0.25);
    Load();
    IHeroPublicProfileProvider& profiles = *state.heroPublicProfileProvider;
    faults.Refuse("Hero_GetPublicProfile");
    EXPECT_EQ(Await(profiles.Fetch(anna)).heroId, 0);
    const auto& profile = profiles.Get(anna);
    RunFor(0.25);
    EXPECT_EQ(profile.Value().name, "") << "only a forced refresh asks again";

    profiles.ForceRefresh(anna);
    profiles.ForceRefresh(anna);
    EXPECT_EQ(Await(profiles.Fetch(anna)).name, "Anna");
    // One refused request, and one that both refreshes and the fetch share.
    EXPECT_EQ(faults.Count("Hero_GetPublicProfile"), 2);

    const auto& activity = state.heroActivityProvider->Get(anna);
    controls.SetLevel(anna, 4);
    controls.SetActivity(anna, HeroActivityType::Fighting);
    RunFor(0.25);
    EXPECT_EQ(profile.Value().level, 4);
    EXPECT_EQ(activity.Value().type, HeroActivityType::Fighting);
}

TEST_F(Social, LeaderboardsAreKeptForAMinuteAndThroughFailures) {
    Load();
    ILeaderboardManager& boards = *state.leaderboardManager;
    const auto board = LeaderboardBlueprint::ItemLevel;
    const auto rows = [&] { return Await(boards.GetEntries(board)).size(); };
    faults.Refuse("Leaderboards_GetTopEntries");
    EXPECT_EQ(rows(), 0u);
    Ignore(boards.GetEntries(board));
    EXPECT_EQ(rows(), 2u);
    // The failure was not kept, so the second call asked again, and the third shared its request.
    EXPECT_EQ(faults.Count("Leaderboards_GetTopEntries"), 2);

    AddHero("Ben");
    Frame(59);
    EXPECT_EQ(rows(), 2u);
    // The rows fetched above still serve after 59 seconds and are asked for anew at 60.
    Frame(1);
    EXPECT_EQ(rows(), 3u);

    AddHero("Cleo");
    boards.ResetRefreshTimer(board);
    faults.Refuse("Leaderboards_GetTopEntries");
    // The refused request yields the three rows already known. A failure starts no new minute, so
    // the next call asks again and finds Cleo.
    EXPECT_EQ(rows(), 3u);
    EXPECT_EQ(rows(), 4u);
}

} // namespace
} // namespace tolvaris
