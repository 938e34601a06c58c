#include "game/overlay/ClearPlace.h"

#include "engine/render/Noise.h"

#include <gmock/gmock.h>

#include <limits>

namespace tolvaris {
namespace {

constexpr float step = 4;

std::string Describe(const std::optional<Vec2>& move) {
    return move ? fmt::format("({}, {})", move->x, move->y) : "none";
}

struct PlaceCase {
    std::string name;
    Rect home;
    Rect room;
    std::vector<Rect> taken;
    std::optional<Vec2> expected;
};

void PrintTo(const PlaceCase& place, std::ostream* out) {
    *out << place.name;
}

class ClearPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ClearPlace, FindsThePlaceThatTryingEveryOneFinds) {
    const PlaceCase& place = GetParam();
    const std::optional<Vec2> tried = NearestClearMoveByTrial(place.home, place.room, place.taken, step);
    ASSERT_EQ(tried.has_value(), place.expected.has_value()) << Describe(tried);
    if (tried) {
        EXPECT_NEAR(tried->x, place.expected->x, 0.01f);
        EXPECT_NEAR(tried->y, place.expected->y, 0.01f);
    }
    EXPECT_EQ(Describe(NearestClearMove(place.home, place.room, place.taken, step)), Describe(tried));
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
// A banner of 100 by 40 at (200, 300) in a room of 500 by 800.
const Rect home{{200, 300}, {300, 340}};
const Rect room{{0, 0}, {500, 800}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearPlace,
    testing::Values(
        PlaceCase{"NothingInTheWayStays", home, room, {}, Vec2(0)},
        PlaceCase{"ARectTouchingTheEdgeIsNoOverlap",
                  home,
                  room,
                  {{{300, 300}, {400, 340}}, {{200, 340}, {300, 400}}},
                  Vec2(0)},
        PlaceCase{"AnEmptyRectTakesNothing", home, room, {{{250, 310}, {250, 330}}}, Vec2(0)},
        // Covered from 295 to 350: down to 252 costs 48, up to 350 costs 50.
        PlaceCase{"MovesDownWhereThatIsNearer", home, room, {{{0, 295}, {500, 350}}}, Vec2(0, -48)},
        PlaceCase{"MovesUpWhereThatIsNearer", home, room, {{{0, 290}, {500, 310}}}, Vec2(0, 12)},
        // As near above as below: the lower row is tried first.
        PlaceCase{"OfAboveAndBelowTheLowerWins", home, room, {{{0, 318}, {500, 322}}}, Vec2(0, -24)},
        // A column to either side, as near each: the left is tried first.
        PlaceCase{"OfLeftAndRightTheLeftWins", home, {{0, 300}, {500, 340}}, {{{248, 0}, {252, 800}}}, Vec2(-52, 0)},
        // 52 sideways costs as much as 104 up: the lower row wins; 100 up costs less.
        PlaceCase{"OfAMoveUpAndOneSidewaysTheLowerWins",
                  home,
                  {{0, 300}, {500, 800}},
                  {{{248, 300}, {252, 404}}},
                  Vec2(-52, 0)},
        PlaceCase{"AShorterMoveUpBeatsTheMoveSideways",
                  home,
                  {{0, 300}, {500, 800}},
                  {{{248, 300}, {252, 400}}},
                  Vec2(0, 100)},
        // 4 up and 52 sideways cost as much as 108 down, which is tried first, though looked at later.
        PlaceCase{"AFarMoveDownWinsATieWithANearMoveUp",
                  home,
                  room,
                  {{{0, 232}, {500, 301}}, {{248, 300}, {252, 1000}}},
                  Vec2(0, -108)},
        PlaceCase{"SidewaysCostsTwiceAsMuch", home, room, {{{150, 200}, {350, 420}}}, Vec2(0, 120)},
        PlaceCase{"AWallOfRectsLeavesOneGap",
                  home,
                  room,
                  {{{0, 0}, {500, 300}}, {{0, 340}, {500, 800}}, {{0, 300}, {180, 340}}, {{290, 300}, {500, 340}}},
                  Vec2(-12, 0)},
        PlaceCase{"FullyCoveredHasNoPlace", home, room, {{{-10, -10}, {510, 810}}}, std::nullopt},
        PlaceCase{"ALargerBannerThanTheRoomHasNoPlace", home, {{0, 0}, {99, 800}}, {}, std::nullopt},
        PlaceCase{"OutsideTheRoomItMovesIn", home, {{400, 500}, {600, 700}}, {}, Vec2(200, 200)},
        // The places tried begin at the room's corner, off the banner's own grid.
        PlaceCase{"ARoomOffTheGrid", home, {{1.3f, 0.7f}, {500, 800}}, {{{190, 290}, {310, 350}}}, Vec2(1.3f, -51.3f)},
        PlaceCase{
            "NotANumberFallsBackToTrial", home, room, {{{nan, 290}, {310, 350}}, {{0, 290}, {500, 345}}}, Vec2(0, 48)},
        PlaceCase{"InfiniteRectsTakeTheirWholeSide",
                  home,
                  room,
                  {{{-std::numeric_limits<float>::infinity(), 0}, {240, 800}}},
                  Vec2(40, 0)}),
    [](const auto& info) { return info.param.name; });

/// Sizes of a phone's screen, in pixels, with the room the bars leave.
struct Screen {
    Vec2 size;
    float bottom, top;
};

TEST(ClearPlaceInACrowd, FindsWhatTryingEveryPlaceFinds) {
    NoiseSequence noise{11};
    const Screen screens[] = {{{540, 960}, 61.5f, 97.2f}, {{1080, 2400}, 123, 194.4f}, {{1536, 2048}, 97.3f, 151}};
    int placed = 0, nowhere = 0;
    for (int round = 0; round < 240; ++round) {
        const Screen& screen = screens[round % std::size(screens)];
        const Rect room{{0, screen.bottom}, {screen.size.x, screen.size.y - screen.top}};
        // A banner near the middle, sometimes shrunk, as the view shrinks it to find room.
        const Vec2 half =
            Vec2(noise.Between(0.25f, 0.45f) * screen.size.x, noise.Between(20, 90)) * (round % 4 == 0 ? 0.7f : 1.0f);
        const Vec2 centre = screen.size * Vec2(0.5f, noise.Between(0.35f, 0.65f)) + Vec2(noise.Between(-3, 3));
        const Rect banner{centre - half, centre + half};
        // Name plates, heads and marks of a crowd, the HUD's buttons and bars, the more the later the round.
        std::vector<Rect> taken;
        const int count = 5 + round * 37 % 240;
        for (int i = 0; i < count; ++i) {
            const Vec2 at(noise.Between(-40, screen.size.x), noise.Between(-40, screen.size.y));
            const Vec2 size = i % 5 == 0 ? Vec2(noise.Between(60, 300), noise.Between(40, 120))
                                         : Vec2(noise.Between(30, 160), noise.Between(12, 40));
            // Some on whole pixels, as the HUD's are, so that edges meet the places tried exactly.
            taken.push_back(i % 3 == 0 ? Rect{glm::round(at), glm::round(at + size)} : Rect{at, at + size});
        }
        const std::optional<Vec2> tried = NearestClearMoveByTrial(banner, room, taken, step);
        ASSERT_EQ(Describe(NearestClearMove(banner, room, taken, step)), Describe(tried))
            << "round " << round << " with " << count << " rects";
        ++(tried ? placed : nowhere);
    }
    // Both outcomes were seen, and many places of each.
    EXPECT_GT(placed, 60);
    EXPECT_GT(nowhere, 60);
}

struct BannerCase {
    std::string name;
    std::vector<Rect> hud;
    std::vector<Rect> kept;
    std::optional<Rect> expected;
    /// How far below its highest place a place on the centre is taken instead.
    float lower = 0;
};

void PrintTo(const BannerCase& place, std::ostream* out) {
    *out << place.name;
}

std::string Describe(const std::optional<Rect>& rect) {
    return rect ? fmt::format("({}, {})-({}, {})", rect->min.x, rect->min.y, rect->max.x, rect->max.y) : "none";
}

class BannerPlaceTest : public testing::TestWithParam<BannerCase> {};

// A banner of 200 by 50 in a room of 1000 by 1000, centred across at 500.
TEST_P(BannerPlaceTest, StandsHighestWithTheHudOnOneSideAtMost) {
    const BannerCase& place = GetParam();
    EXPECT_EQ(Describe(BannerPlace({200, 50}, {{0, 0}, {1000, 1000}}, place.hud, place.kept, 500, step, place.lower)),
              Describe(place.expected));
}

// Two columns along the top, as the HUD's bars on the left and its buttons on the right.
const Rect leftColumn{{0, 700}, {300, 1000}}, rightColumn{{800, 800}, {1000, 1000}};

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerPlaceTest,
    testing::Values(
        BannerCase{"NothingInTheWayStandsAtTheTopInTheMiddle", {}, {}, Rect{{400, 950}, {600, 1000}}},
        BannerCase{
            "NotBetweenTwoColumnsButBelowTheShorter", {leftColumn, rightColumn}, {}, Rect{{400, 750}, {600, 800}}},
        BannerCase{"BesideALongColumnRatherThanBelowIt",
                   {{{0, 200}, {450, 1000}}, rightColumn},
                   {},
                   Rect{{450, 750}, {650, 800}}},
        // As the world's HUD stands: the bars and the quest card on the left, the narrow column of the map and idle
        // buttons on the right reaching lower. Below the card, with those buttons on its right alone, the middle is
        // free.
        BannerCase{"InTheMiddleBesideANarrowColumnThatReachesLower",
                   {leftColumn, {{850, 550}, {1000, 1000}}},
                   {},
                   Rect{{400, 650}, {600, 700}}},
        BannerCase{"BelowABarAcrossTheWholeRow", {{{0, 880}, {1000, 1000}}}, {}, Rect{{400, 830}, {600, 880}}},
        BannerCase{"BesideWhatIsKeptInTheMiddleNearestTheCentre",
                   {},
                   {{{450, 900}, {530, 1000}}},
                   Rect{{530, 950}, {730, 1000}}},
        BannerCase{"WhatIsKeptMayStandBetweenItAndTheHud",
                   {{{0, 0}, {300, 1000}}},
                   {{{600, 0}, {1000, 1000}}},
                   Rect{{400, 950}, {600, 1000}}},
        // A card along the top on the left pushes the banner aside in the highest rows: it stands centred below the
        // card where that is no more than `lower` down, and aside of the centre beside it where it is farther.
        BannerCase{"OnTheCentreBelowACardNotFarDown", {{{0, 852}, {450, 1000}}}, {}, Rect{{400, 802}, {600, 852}}, 200},
        BannerCase{"BesideACardWhereTheCentreIsFartherDown",
                   {{{0, 852}, {450, 1000}}},
                   {},
                   Rect{{450, 950}, {650, 1000}},
                   100},
        BannerCase{"BesideACardWithoutLookingLower", {{{0, 852}, {450, 1000}}}, {}, Rect{{450, 950}, {650, 1000}}},
        BannerCase{"BesideWhatIsKeptWhereNoLowerRowIsFreeOnTheCentre",
                   {},
                   {{{450, 0}, {530, 1000}}},
                   Rect{{530, 950}, {730, 1000}},
                   200},
        BannerCase{"NoWhereWhenTheHudFillsEveryRow", {{{0, 0}, {900, 1000}}}, {}, std::nullopt},
        BannerCase{"NoWhereWhenWhatIsKeptLeavesNoStretchWideEnough",
                   {},
                   {{{150, 0}, {250, 1000}}, {{400, 0}, {450, 1000}}, {{600, 0}, {700, 1000}}, {{850, 0}, {900, 1000}}},
                   std::nullopt}));

} // namespace
} // namespace tolvaris
