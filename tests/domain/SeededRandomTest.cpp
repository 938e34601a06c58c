/*
 * Pins the exact output of the seeded generator, since results predicted from a seed depend on it.
 * The tests cover how a seed is reduced, how many samples a call consumes, and how a weighted
 * choice uses a draw.
 */
#include "domain/random/SeededRandom.h"

#include "core/Errors.h"
#include "domain/random/RandomExtensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace tolvaris {

namespace {

std::array<int, 3> FirstSamples(std::int64_t seed) {
    SeededRandom random(seed);
    // The elements of a braced list are evaluated from left to right, so the samples keep their
    // order.
    return {random.Next(), random.Next(), random.Next()};
}

TEST(SeededRandomTest, MatchesTheServersSequences) {
    EXPECT_EQ(FirstSamples(0), (std::array{1'559'595'546, 1'755'192'844, 1'649'316'166}));
    EXPECT_EQ(FirstSamples(42), (std::array{1'434'747'710, 302'596'119, 269'548'474}));
    EXPECT_EQ(FirstSamples(2'000'000'000), (std::array{224'431'583, 2'141'996'799, 1'553'033'465}));

    SeededRandom random(12345);
    for (const int expected : {66, 70, 774, 511, 797})
        EXPECT_EQ(random.Next(0, 1000), expected);
}

TEST(SeededRandomTest, OnlyTheMagnitudeOfTheLow32BitsCounts) {
    EXPECT_EQ(FirstSamples(-42), FirstSamples(42));
    EXPECT_EQ(FirstSamples(4'294'967'296), FirstSamples(0));
    // The magnitude of INT_MIN does not fit an int, so the largest int takes its place.
    EXPECT_EQ(FirstSamples(INT_MIN), FirstSamples(INT_MAX));
    EXPECT_NE(FirstSamples(INT_MIN), FirstSamples(0));
}

TEST(SeededRandomTest, AnEmptyRangeConsumesOneSampleAWideOneTwoAndABadOneNone) {
    SeededRandom narrow(0);
    EXPECT_THROW(narrow.Next(-1), ArgumentError);
    EXPECT_THROW(narrow.Next(2, 1), ArgumentError);
    // The two refused calls above consumed nothing, so this one takes sample 0 and the next call
    // returns sample 1.
    EXPECT_EQ(narrow.Next(5, 5), 5);
    EXPECT_EQ(narrow.Next(), FirstSamples(0)[1]);

    SeededRandom wide(0);
    EXPECT_EQ(wide.Next(INT_MIN, INT_MAX), -1'559'595'548);
    EXPECT_EQ(wide.Next(), FirstSamples(0)[2]);
}

TEST(SeededRandomTest, AWeightedChoiceWalksTheRunningSum) {
    SeededRandom random(7);
    // The total is 10: a draw below 5 gives index 1, the others index 2, and the weight of 0 is
    // never chosen.
    SeededRandom twin(7);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RandomExtensions::IndexFromWeightList(random, std::array{0, 5, 5}), twin.Next(10) < 5 ? 1 : 2);
    EXPECT_THROW(RandomExtensions::IndexFromWeightList(random, std::array{0, 0}), InvalidOperationError);
    EXPECT_THROW(RandomExtensions::IndexFromWeightList(random, std::array{INT_MAX, 1}), OverflowError);
}

} // namespace

} // namespace tolvaris
