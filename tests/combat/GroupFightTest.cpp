/*
 * Checks who counts as an active member of a group fight, how members are added, refreshed and
 * dropped, and what makes two groups equal. Heroes and timestamps are parallel lists, matched by
 * position.
 */
#include "combat/GroupFight.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;

const DateTime start = DateTime::FromCivil(2025, 1, 1);

TEST(GroupFightTest, MembersStayActiveForTwentySecondsAfterTheyWereLastSeen) {
    GroupFight group;
    for (const int hero : {1, 2, 3})
        group.AddHero(hero, start);
    // Exactly 20 seconds still counts as active, and one millisecond more does not. The latest to
    // join comes first.
    EXPECT_THAT(group.GetActiveHeroesInGroup(start.AddSeconds(20)), ElementsAre(3, 2, 1));

    const DateTime late = start.AddMilliseconds(20'001);
    // Adding a member again does not refresh its time, and updating a stranger does not add it. So
    // only hero 2 is active at `late`, and clearing drops heroes 1 and 3.
    group.AddHero(1, late);
    group.UpdateHero(2, late);
    group.UpdateHero(4, late);
    EXPECT_EQ(group.GetNumActiveHeroesInGroup(late), 1);
    EXPECT_TRUE(group.ContainsHero(1));

    EXPECT_EQ(group.ClearInactiveHeroes(late), 2);
    EXPECT_TRUE(group.Equals({.heroes = {2}, .timestamps = {late}}));
    // Removing a hero who is not in the group changes nothing.
    group.RemoveHero(4);
    group.RemoveHero(2);
    EXPECT_TRUE(group.Equals({}));
}

TEST(GroupFightTest, OrderAndSequenceTellGroupsApart) {
    const GroupFight group{1, {1, 2}, {start, start}, 5};
    EXPECT_FALSE(group.Equals({1, {2, 1}, {start, start}, 5}));
    EXPECT_FALSE(group.Equals({1, {1, 2}, {start, start}, 6}));
}

TEST(GroupFightTest, AMemberWithoutATimestampIsInactive) {
    GroupFight group{.heroes = {1, 2, 3}, .timestamps = {start}};
    EXPECT_THAT(group.GetActiveHeroesInGroup(start), ElementsAre(1));
    EXPECT_EQ(group.ClearInactiveHeroes(start), 2);
    EXPECT_TRUE(group.Equals({.heroes = {1}, .timestamps = {start}}));
}

} // namespace
} // namespace tolvaris
