#include "engine/render/TransparentSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tolvaris {
namespace {

/// What a place's material and order give it.
struct Group {
    bool last = false;
    bool rim = false;
    std::uint8_t behind = 0;
    int order = 0;
};

/// What a case draws its places' fields from, each at random.
struct Kinds {
    std::vector<Group> groups;
    std::vector<float> distances;
    std::vector<std::uint32_t> indices;
};

struct Case {
    std::string name;
    std::size_t count;
    Kinds kinds;
    /// Every index is below this, unless the case says otherwise.
    std::size_t indexCount;
    /// Changes the places after they are made.
    std::function<void(std::vector<TransparentPlace>&)> spoil = {};
};

std::vector<TransparentPlace> MakePlaces(const Case& each, std::mt19937& random) {
    const auto pick = [&](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    std::vector<TransparentPlace> places;
    for (std::size_t i = 0; i < each.count; ++i) {
        const Group group = pick(each.kinds.groups);
        const bool custom = random() % 4 == 0;
        const bool ghost = random() % 3 == 0;
        places.push_back(TransparentPlace::Make(group.last, group.rim, custom, ghost, group.behind, group.order,
                                                pick(each.kinds.distances), pick(each.kinds.indices),
                                                static_cast<std::uint32_t>(i)));
    }
    if (each.spoil)
        each.spoil(places);
    return places;
}

bool AreSame(const TransparentPlace& a, const TransparentPlace& b) {
    return a.group == b.group && a.place == b.place && a.arrival == b.arrival && a.custom == b.custom &&
           a.ghost == b.ghost;
}

std::vector<std::uint32_t> Upto(std::uint32_t count) {
    std::vector<std::uint32_t> numbers(count);
    for (std::uint32_t i = 0; i < count; ++i)
        numbers[i] = i;
    return numbers;
}

TEST(TransparentSortTest, PlacesComeInTheOrderThatComparingThemGives) {
    const float most = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    const int lowestOrder = std::numeric_limits<int>::min();
    const int highestOrder = std::numeric_limits<int>::max();
    // A crowd's: a few orders, things shown behind others and drawn last, things at many distances, and light, which
    // is all equally far.
    const Kinds crowd{
        .groups = {{.order = -100},
                   {.order = -90},
                   {.order = -80},
                   {.order = -79},
                   {},
                   {.last = true},
                   {.last = true, .rim = true},
                   {.behind = 1},
                   {.behind = 2}},
        .distances = {std::numeric_limits<float>::lowest(), 3.5f, 7.25f, 12.0f, 12.0f, 40.5f, 96.0f, 130.0f, 0.0625f},
        .indices = {0, 3, 80, 81, 255, 256, 1317}};
    // Distances whose low bytes are all alike, which no count needs to move, behind the view.
    const Kinds alike{.groups = {{}, {.order = 1}}, .distances = {-2.0f, -2.0f, -5.0f}, .indices = {0, 1}};
    const Kinds edges{.groups = {{.order = lowestOrder},
                                 {.order = lowestOrder + 1},
                                 {.order = -1},
                                 {},
                                 {.order = highestOrder},
                                 {.last = true, .order = lowestOrder},
                                 {.last = true, .rim = true, .order = highestOrder},
                                 {.behind = 1, .order = -1},
                                 {.behind = 254},
                                 {.last = true, .rim = true, .behind = 255, .order = highestOrder}},
                      .distances = {-0.0f, 0.0f, -1.0f, -1e-30f, 1e-30f, -most, most, -infinity, infinity,
                                    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min(),
                                    -std::numeric_limits<float>::denorm_min()},
                      .indices = {0, 1, 255, 256, 65535}};
    Kinds manyGroups = crowd;
    manyGroups.groups.clear();
    for (int order = 0; order < 40; ++order)
        manyGroups.groups.push_back({.order = order * 7 - 100});
    // A sort leaves its counts as it found them, for the next one that meets no new group.
    std::vector<Case> cases{
        {"a crowd", 2900, crowd, 1318},
        {"many alike, as they came", 1100, alike, 2},
        {"a crowd, a frame later", 2890, crowd, 1318},
        {"a small crowd", 520, crowd, 1318},
        {"just too few to count", 1023, crowd, 1318},
        {"just enough to count", 1024, crowd, 1318},
        {"both zeros, negative distances, extreme orders and indices", 1500, edges, 65536},
        {"more places and indices than one number holds", 5000, edges, std::size_t{1} << 22},
        {"more groups than are kept", 1500, manyGroups, 1318},
        {"an index beyond the count given", 1100, crowd, 256},
        {"a group like an empty slot", 1100, crowd, 1318,
         [](std::vector<TransparentPlace>& places) { places[150].group = ~std::uint64_t{0}; }},
        {"arrivals not where the places lie", 1100, crowd, 1318,
         [](std::vector<TransparentPlace>& places) { std::swap(places[10].arrival, places[200].arrival); }},
    };
    std::mt19937 random(17);
    for (int i = 0; i < 20; ++i) {
        // Random fields within what the queue makes.
        const auto count = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
        const auto indexCount = std::uniform_int_distribution<std::uint32_t>(1, 5000)(random);
        Kinds any{.indices = Upto(indexCount)};
        for (int group = 0; group < 6; ++group)
            any.groups.push_back({.last = group == 0,
                                  .behind = static_cast<std::uint8_t>(group == 1 ? 3 : 0),
                                  .order = std::uniform_int_distribution(-200, 200)(random)});
        for (int distance = 0; distance < 1000; ++distance)
            any.distances.push_back(std::uniform_real_distribution(-50.0f, 400.0f)(random));
        cases.push_back({"random " + std::to_string(i), count, any, indexCount});
    }

    // One sorter for all, twice over, as a queue keeps it: the groups that it met before must not show.
    TransparentSorter sorter;
    for (int round = 0; round < 2; ++round)
        for (const Case& each : cases) {
            std::vector<TransparentPlace> places = MakePlaces(each, random);
            std::vector<TransparentPlace> expected = places;
            std::sort(expected.begin(), expected.end());
            sorter.Sort(places, each.indexCount);
            ASSERT_EQ(places.size(), expected.size());
            const auto mismatch = std::ranges::mismatch(places, expected, AreSame);
            EXPECT_EQ(mismatch.in1, places.end())
                << each.name << ", round " << round << ": first differs at " << mismatch.in1 - places.begin();
        }
}

TEST(TransparentSortTest, ANewSorterFillsANumberWithoutARankForItsFirstGroup) {
    // Eleven bits of arrival and nineteen of index leave no room for a rank: a new sorter has one group, until it
    // meets another; with a group alone it stays so.
    const Kinds one{.groups = {{.order = 5}}, .distances = {1.0f, 2.5f, -3.0f}, .indices = {0, 7, 300000}};
    Kinds two = one;
    two.groups.push_back({.order = 6});
    std::mt19937 random(5);
    for (const Kinds& kinds : {one, two}) {
        TransparentSorter sorter;
        for (int round = 0; round < 2; ++round) {
            std::vector<TransparentPlace> places = MakePlaces({"full", 2048, kinds, std::size_t{1} << 19}, random);
            std::vector<TransparentPlace> expected = places;
            std::sort(expected.begin(), expected.end());
            sorter.Sort(places, std::size_t{1} << 19);
            EXPECT_TRUE(std::ranges::equal(places, expected, AreSame)) << kinds.groups.size() << " groups";
        }
    }
}

} // namespace
} // namespace tolvaris
