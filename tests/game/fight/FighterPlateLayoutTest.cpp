#include "game/fight/units/FighterPlateLayout.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

constexpr float gap = 4;
const FighterPlateRoom room{.bounds = {{0, 0}, {540, 900}}, .gap = gap};
/// A bar 100 pixels wide and 40 high, placed by its lower middle.
const Rect extent{{-50, 0}, {50, 40}};

FighterPlate Fighter(Rect drawn, bool standing = true) {
    return {.centerX = drawn.Center().x, .drawn = drawn, .extent = extent, .standing = standing};
}

Rect Shown(const FighterPlate& plate, Vec2 place) {
    return {plate.extent.min + place, plate.extent.max + place};
}

Rect Grown(const Rect& rect, float by) {
    return {rect.min - Vec2(by), rect.max + Vec2(by)};
}

TEST(FighterPlateLayout, ALoneFighterHasHisPlateJustAboveWhatIsDrawnOfHim) {
    // A raised axe reaches above his head, to the left: the plate stands over the axe too, yet over his middle.
    const FighterPlate fighter{.centerX = 150, .drawn = {{80, 100}, {200, 230}}, .extent = extent};
    const std::vector<Vec2> places = LayOutFighterPlates(std::span(&fighter, 1), room);
    EXPECT_EQ(places.at(0), Vec2(150, 230 + gap));
}

TEST(FighterPlateLayout, APlateKeepsClearOfTheFightersAndPlatesAroundIt) {
    struct Case {
        const char* what;
        std::vector<FighterPlate> fighters;
    };
    const std::vector<Case> cases{
        // A mage behind, with her staff's stone raised beside the head of the one in front.
        {"a staff beside a head", {Fighter({{100, 100}, {200, 200}}), Fighter({{40, 150}, {115, 262}})}},
        // Two of the same height shoulder to shoulder, whose plates would lie over each other.
        {"shoulder to shoulder", {Fighter({{100, 100}, {160, 200}}), Fighter({{150, 100}, {210, 204}})}},
        // Three in a row, the middle one a little behind and taller on the screen: those beside him slide outward.
        {"three in a row",
         {Fighter({{95, 100}, {165, 200}}), Fighter({{165, 120}, {235, 230}}), Fighter({{235, 100}, {305, 205}})}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<Vec2> places = LayOutFighterPlates(each.fighters, room);
        ASSERT_EQ(places.size(), each.fighters.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            const FighterPlate& own = each.fighters[i];
            const Rect plate = Shown(own, places[i]);
            EXPECT_GE(plate.min.y, own.drawn.max.y) << i << " sinks into its fighter";
            EXPECT_LE(plate.min.y, own.drawn.max.y + 1.5f * extent.Height() + gap) << i << " floats away";
            EXPECT_TRUE(places[i].x >= own.drawn.min.x && places[i].x <= own.drawn.max.x) << i << " leaves its fighter";
            for (std::size_t j = 0; j < places.size(); ++j) {
                if (j == i)
                    continue;
                EXPECT_FALSE(plate.Overlaps(Grown(each.fighters[j].drawn, gap - 0.01f))) << i << " lies on " << j;
                EXPECT_FALSE(plate.Overlaps(Grown(Shown(each.fighters[j], places[j]), gap - 0.01f)))
                    << i << " lies on the plate of " << j;
            }
        }
    }
}

TEST(FighterPlateLayout, AFallenFighterIsNotInTheWay) {
    const std::vector<FighterPlate> fighters{Fighter({{100, 100}, {200, 200}}),
                                             Fighter({{40, 150}, {115, 262}}, false)};
    EXPECT_EQ(LayOutFighterPlates(fighters, room).at(0), Vec2(150, 200 + gap));
}

TEST(FighterPlateLayout, APlateStaysInsideTheRoomWhereNothingElseWould) {
    const FighterPlate atTheSide = Fighter({{-30, 100}, {30, 200}});
    const FighterPlate underTheCeiling = Fighter({{300, 700}, {360, 880}});
    const std::vector<Vec2> places = LayOutFighterPlates(std::vector{atTheSide, underTheCeiling}, room);
    const Rect side = Shown(atTheSide, places[0]), top = Shown(underTheCeiling, places[1]);
    EXPECT_EQ(side.min.x, room.bounds.min.x);
    EXPECT_EQ(side.min.y, 200 + gap);
    EXPECT_EQ(top.max.y, room.bounds.max.y) << "it comes down into his head rather than leave the screen";
}

} // namespace
} // namespace tolvaris
