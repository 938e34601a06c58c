#include "game/world/hud/ScreenCells.h"

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace tolvaris {
namespace {

/// The ids found, in the order they are visited.
std::vector<ScreenCells::Id> Ids(const ScreenCells::Found& found) {
    std::vector<ScreenCells::Id> ids;
    ScreenCells::FirstOf(found, [&](ScreenCells::Id id) {
        ids.push_back(id);
        return false;
    });
    return ids;
}

/// Whether two rects overlap or touch, edges included.
bool Touches(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y;
}

TEST(ScreenCells, FindsEveryRectThatTouchesAnAreaInOrderAndOnceAsAScanOfAllWould) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-200, 1300), down(-200, 2600), size(0, 220);
    std::vector<Rect> rects;
    for (int i = 0; i < 400; ++i) {
        const Vec2 at(across(random), down(random));
        rects.push_back({at, at + Vec2(size(random), size(random) * 2)});
    }
    // What a layout may meet: a rect without a place, one turned inside out, one over the whole screen, a point, and
    // two that meet edge to edge on a cell's border.
    rects.push_back({Vec2(NAN), Vec2(NAN)});
    rects.push_back({{100, 100}, {INFINITY, 200}});
    rects.push_back({{500, 500}, {400, 600}});
    rects.push_back({{-5000, -5000}, {5000, 5000}});
    rects.push_back({{640, 640}, {640, 640}});
    rects.push_back({{0, 0}, {16, 16}});
    rects.push_back({{16, 16}, {32, 32}});

    ScreenCells cells;
    cells.Build(rects);
    ScreenCells::Found bits;
    std::vector<ScreenCells::Id> found;
    std::size_t looked = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 at(across(random), down(random));
        const Rect area{at, at + Vec2(size(random) / 4, size(random) / 4)};
        cells.Query(area, bits);
        found = Ids(bits);
        looked += found.size();
        ASSERT_TRUE(std::ranges::is_sorted(found)) << i;
        ASSERT_EQ(std::ranges::adjacent_find(found), found.end()) << i;
        for (ScreenCells::Id id = 0; id < rects.size(); ++id)
            if (Touches(rects[id], area))
                ASSERT_TRUE(std::ranges::binary_search(found, id)) << "area " << i << " misses rect " << id;
    }
    // Edge to edge, and the lone point.
    cells.Query({{16, 16}, {16, 16}}, bits);
    EXPECT_THAT(Ids(bits), testing::IsSupersetOf({405u, 406u}));
    cells.Query({{640, 640}, {640, 640}}, bits);
    EXPECT_THAT(Ids(bits), testing::Contains(404u));
    // And it spares looking at most of them.
    EXPECT_LT(looked, 2000 * rects.size() / 3);
}

TEST(ScreenCells, AnAreaFarFromAllFindsOnlyThoseWithoutAPlaceAndOneThatIsNoAreaFindsAll) {
    // Enough that the cells pay: two in the corners, one without a place, the rest in a row far from both.
    std::vector<Rect> rects{{{0, 0}, {50, 50}}, {Vec2(NAN), Vec2(NAN)}, {{900, 900}, {950, 990}}};
    for (int i = 0; i < 60; ++i)
        rects.push_back({{static_cast<float>(i) * 15, 2000}, {static_cast<float>(i) * 15 + 10, 2010}});
    ScreenCells cells;
    cells.Build(rects);
    ScreenCells::Found found;
    cells.Query({{3000, 3000}, {3020, 3020}}, found);
    EXPECT_THAT(Ids(found), testing::ElementsAre(1u));
    cells.Query({{-900, 400}, {-800, 420}}, found);
    EXPECT_THAT(Ids(found), testing::ElementsAre(1u));
    cells.Query({{940, 980}, {1000, 1000}}, found);
    EXPECT_THAT(Ids(found), testing::IsSupersetOf({1u, 2u}));
    EXPECT_THAT(Ids(found), testing::Not(testing::Contains(3u)));
    for (const Rect& area : {Rect{{0, 0}, {NAN, 10}}, Rect{{10, 10}, {0, 0}}}) {
        cells.Query(area, found);
        EXPECT_EQ(Ids(found).size(), rects.size());
    }
    // Told to, or with few, it finds all of them for every area, as a scan would look at all.
    cells.Build(rects, true);
    cells.Query({{400, 400}, {420, 420}}, found);
    EXPECT_EQ(Ids(found).size(), rects.size());
    cells.Build({rects.begin(), rects.begin() + 3});
    cells.Query({{400, 400}, {420, 420}}, found);
    EXPECT_THAT(Ids(found), testing::ElementsAre(0u, 1u, 2u));
    cells.Build({});
    cells.Query({{400, 400}, {420, 420}}, found);
    EXPECT_TRUE(Ids(found).empty());
}

} // namespace
} // namespace tolvaris
