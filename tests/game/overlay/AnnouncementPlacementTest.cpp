#include "game/overlay/AnnouncementPlacement.h"

#include "engine/platform/Rects.h"
#include "game/ui/Readability.h"

#include <gmock/gmock.h>

#include <functional>

namespace tolvaris {
namespace {

// A screen of the layout's own size, a unit a pixel, with the margins that the overlay's scene sets.
constexpr Vec2 screen{1080, 1920};
const BannerMargins margins{.top = 130, .bottom = 180, .side = 32, .popupGap = 80, .hud = 24};
// A banner of news where the scene puts it, its lines 40 pixels tall.
const Rect home{{220, 1072}, {860, 1232}};
constexpr float line = 40;
// The room between the bars at the top and the bottom.
const Rect betweenTheBars{{0, margins.bottom}, {screen.x, screen.y - margins.top}};

std::string Describe(const Rect& rect) {
    return fmt::format("({}, {})-({}, {})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

struct PlacementCase {
    std::string name;
    BannerSurroundings around;
    /// Checks what is particular to the case, given where the banner stands and at which size.
    std::function<void(const Rect& placed, const BannerStand& stand)> expect;
    bool isWarning = false;
    float line = tolvaris::line;
};

void PrintTo(const PlacementCase& place, std::ostream* out) {
    *out << place.name;
}

std::string Describe(const BannerStand& stand) {
    return fmt::format("moved ({}, {}) at {}", stand.move.x, stand.move.y, stand.size);
}

class AnnouncementPlacementTest : public testing::TestWithParam<PlacementCase> {};

// Wherever it stands, a banner lies on no popup and on nothing of the HUD, between the bars, and no smaller than its
// line stays readable at.
TEST_P(AnnouncementPlacementTest, KeepsClearOfWhatIsReadAroundIt) {
    const PlacementCase& place = GetParam();
    const BannerStand stand =
        AnnouncementPlacement(margins, screen).Place(home, place.line, place.isWarning, place.around);
    const Rect placed = Moved(ScaledAboutCenter(home, stand.size), stand.move);
    SCOPED_TRACE(fmt::format("at {}, size {}", Describe(placed), stand.size));
    EXPECT_TRUE(Within(placed, betweenTheBars));
    for (const Rect& popup : place.around.popups)
        EXPECT_FALSE(placed.Overlaps(popup)) << "on the popup at " << Describe(popup);
    for (const Rect& hud : place.around.hud)
        EXPECT_FALSE(placed.Overlaps(hud)) << "on the HUD at " << Describe(hud);
    EXPECT_GE(place.line * stand.size, leastReadablePixels);
    place.expect(placed, stand);
}

// The world's HUD as it stands on a phone: the quest card under the top bar on the left, the map's and the idle
// buttons on the right, the joystick's corner and the bottom bar's buttons.
const std::vector<Rect> worldHud{
    {{32, 1450}, {430, 1790}}, {{900, 1300}, {1048, 1790}}, {{32, 180}, {360, 500}}, {{0, 0}, {1080, 180}}};
// A trading sheet over the lower half of the screen.
const Rect sheet{{40, 180}, {1040, 1000}};
// A name plate a little below where news stands under the quest card.
const Rect nameBelow{{420, 1200}, {660, 1240}};
// An item's slot on a screen away from the World, and the panel it lies in.
const Rect slotWords{{400, 500}, {700, 560}}, slotPanel{{300, 470}, {800, 600}};
// A hero standing where the banner usually shows.
const Rect heroAtHome{{470, 900}, {610, 1300}};

INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementPlacementTest,
    testing::Values(PlacementCase{"WithNothingInTheWayItStaysWhereItIs",
                                  {},
                                  [](const Rect&, const BannerStand& stand) {
                                      EXPECT_EQ(Describe(stand), Describe(BannerStand{}));
                                  }},
                    PlacementCase{"OnAScreenItMovesIntoTheRoomItLeavesAtFullSize",
                                  {.onScreen = true, .screenRoom = Rect{{100, 1300}, {1000, 1500}}},
                                  [](const Rect&, const BannerStand& stand) {
                                      EXPECT_EQ(Describe(stand), Describe(BannerStand{{0, 228}, 1}));
                                  }},
                    PlacementCase{"OnAScreenItShrinksToTheLargestSizeThatFitsItsRoom",
                                  {.onScreen = true, .screenRoom = Rect{{100, 1300}, {1000, 1420}}},
                                  [](const Rect& placed, const BannerStand& stand) {
                                      EXPECT_FLOAT_EQ(stand.size, 0.7f);
                                      EXPECT_TRUE(Within(placed, {{100, 1300}, {1000, 1420}}));
                                  }},
                    PlacementCase{"OnAScreenWhoseRoomIsTooSmallItStandsSmallestInTheMiddle",
                                  {.onScreen = true, .screenRoom = Rect{{100, 1300}, {1000, 1350}}},
                                  [](const Rect& placed, const BannerStand& stand) {
                                      EXPECT_FLOAT_EQ(stand.size, 0.7f);
                                      EXPECT_EQ(placed.Center(), Vec2(550, 1325));
                                  }},
                    PlacementCase{"OverTheWorldNewsStandsAcrossTheMiddleInTheUpperThird",
                                  {.hud = worldHud},
                                  [](const Rect& placed, const BannerStand&) {
                                      EXPECT_FLOAT_EQ(placed.Center().x, screen.x / 2);
                                      EXPECT_GE(placed.max.y, screen.y * 2 / 3);
                                      for (const Rect& hud : worldHud)
                                          EXPECT_FALSE(placed.Overlaps(Grown(hud, margins.hud)))
                                              << "too near " << Describe(hud);
                                  }},
                    // The name stands clear of where news would stand below the quest card, but so near that it would
                    // read as its line.
                    PlacementCase{"OverTheWorldNewsStandsWellApartFromANameNearIt",
                                  {.hud = worldHud, .people = {nameBelow}},
                                  [](const Rect& placed, const BannerStand&) {
                                      EXPECT_FALSE(placed.Overlaps(Grown(nameBelow, 64))) << "reads as the name's line";
                                      EXPECT_FLOAT_EQ(placed.Center().x, screen.x / 2);
                                  }},
                    PlacementCase{"OverTheWorldNewsKeepsOffTheHero",
                                  {.hud = worldHud, .hero = heroAtHome},
                                  [](const Rect& placed, const BannerStand&) {
                                      EXPECT_FALSE(placed.Overlaps(Grown(heroAtHome, margins.hud))) << "on the hero";
                                  }},
                    PlacementCase{"OverTheWorldAWarningAboutAPopupIsAToastAboveIt",
                                  {.popups = {sheet}, .hud = worldHud, .hero = heroAtHome},
                                  [](const Rect& placed, const BannerStand& stand) {
                                      EXPECT_LE(stand.size, 0.7f);
                                      EXPECT_GE(placed.min.y, sheet.max.y + margins.hud);
                                      EXPECT_FALSE(placed.Overlaps(heroAtHome)) << "on the hero";
                                  },
                                  true},
                    // Its toast's line of 20 pixels at 0.7 would be read no longer: it is drawn larger instead.
                    PlacementCase{"AWarningsToastShrinksNoFurtherThanItsLineStaysReadable",
                                  {.hud = worldHud},
                                  [](const Rect&, const BannerStand& stand) { EXPECT_FLOAT_EQ(stand.size, 0.8f); },
                                  true,
                                  20},
                    PlacementCase{"WithoutTheHudItMovesFromUnderAPopupToAMarginOffIt",
                                  {.popups = {{{40, 900}, {1040, 1400}}}},
                                  [](const Rect& placed, const BannerStand&) {
                                      EXPECT_FALSE(placed.Overlaps(Grown({{40, 900}, {1040, 1400}}, margins.popupGap)));
                                  }},
                    // A popup over the middle of a screen, right under which the screen shows an item's slot in its
                    // panel: the toast keeps off the slot's words and does not cut the panel.
                    PlacementCase{"BesideAPopupOnAScreenItKeepsOffTheScreensWordsAndPanels",
                                  {.popups = {{{40, 700}, {1040, 1300}}},
                                   .onScreen = true,
                                   .screenWords = {slotWords},
                                   .screenPanels = {slotPanel}},
                                  [](const Rect& placed, const BannerStand&) {
                                      EXPECT_FALSE(placed.Overlaps(Grown(slotWords, 8))) << "on the words";
                                      EXPECT_TRUE(!placed.Overlaps(Grown(slotPanel, 8)) ||
                                                  Within(Grown(slotPanel, 8), placed) || Within(placed, slotPanel))
                                          << "cuts the panel";
                                  }}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tolvaris
