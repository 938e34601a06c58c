/*
 * Checks how movement segments are sampled, cut and joined, and that a cursor agrees with the
 * plain search. Walk builds segments along x, with times in seconds from noon, so most expected
 * positions can be read off as numbers. A segment counts as started only after its start time, and
 * the sampling, joining and cursor tests all deal with such borders.
 */
#include "GameDataFixture.h"
#include "domain/movement/MovementSegment.h"
#include "domain/movement/SegmentCursor.h"

namespace tolvaris {

namespace {

using testing::ThrowsMessage;

MovementSegment Walk(double start, double end, float fromX, float toX) {
    MovementSegment segment;
    segment.start = noon.AddSeconds(start);
    segment.end = noon.AddSeconds(end);
    segment.from.x = fromX;
    segment.to.x = toX;
    return segment;
}

TEST(MovementTest, VectorsMeasureAndRoundTiesToEven) {
    EXPECT_EQ(Vector3f{}.Distance({3, 4, 0}), 5.0);
    // Five decimals are kept, and a value as large as 3e30 passes through unchanged.
    EXPECT_EQ((Vector3f{1.234567f, 2.000004f, 3e30f}).Round(), (Vector3f{1.23457f, 2, 3e30f}));
    // Both numbers are exact in binary and lie halfway between two results, so only the tie rule
    // decides: 0.015625 goes down to 0.01562 and 0.046875 up to 0.04688.
    EXPECT_EQ((Vector3f{0.015625f, 0.046875f, 0}).Round(), (Vector3f{0.01562f, 0.04688f, 0}));
}

TEST(MovementTest, APathIsSampledOnTheLastSegmentThatHasStarted) {
    const std::vector path{Walk(0, 10, 0, 10), Walk(20, 20, 50, 60)};
    // At noon exactly the first segment has not started yet, so there is no position at all.
    EXPECT_EQ(MovementSegments::SamplePosition(path, noon), std::nullopt);
    // At 15 the first segment has ended and its end position holds. At 20 the second still does
    // not count, and at 21 it gives its end, 60, since it has no length.
    for (const auto [seconds, x] : {std::pair(5, 5.0f), {15, 10.0f}, {20, 10.0f}, {21, 60.0f}})
        EXPECT_EQ(MovementSegments::SamplePosition(path, noon.AddSeconds(seconds)), (Vector3f{x, 0, 0})) << seconds;
    // A single segment sampled before its start gives its starting point.
    EXPECT_EQ(path[0].SamplePosition(noon.AddSeconds(-60)), Vector3f{});
}

TEST(MovementTest, ClampingCutsOnlyInsideTheSegment) {
    MovementSegment segment = Walk(0, 8, 0, 8);
    // The first two cuts fall on the segment's own borders and change nothing. The next two move
    // the positions along with the times: 8 becomes 4, and 0 becomes 1.
    segment.ClampEndTime(noon);
    segment.ClampStartTime(noon.AddSeconds(8));
    segment.ClampEndTime(noon.AddSeconds(4));
    segment.ClampStartTime(noon.AddSeconds(1));
    EXPECT_EQ(segment, Walk(1, 4, 1, 4));
}

TEST(MovementTest, ALatePathIsMovedToNowAndJoinedBehindTheCurrentSegment) {
    MovementSegment current = Walk(0, 10, 0, 10);
    std::vector path{Walk(7, 9, 8, 20)};
    // The path should have started at 7, so all of it is moved one second later. The current
    // segment is cut at 8, where it has reached x = 8, just where the path begins.
    MovementSegments::AdjustAndMergeSegments(path, &current, noon.AddSeconds(8));
    EXPECT_THAT(path, testing::ElementsAre(Walk(0, 8, 0, 8), Walk(8, 10, 8, 20)));
}

TEST(MovementTest, APathThatDoesNotJoinIsRefused) {
    const auto merging = [](std::vector<MovementSegment> path) {
        // Merging edits its path, so each call works on a fresh copy of the captured one.
        return [path] {
            auto segments = path;
            MovementSegment current = Walk(0, 10, 0, 10);
            MovementSegments::AdjustAndMergeSegments(segments, &current, noon);
        };
    };
    // At 8 the current segment is at x = 8, not 9. The next path starts after the current segment
    // has ended at x = 10, which is refused with another message.
    EXPECT_THAT(merging({Walk(8, 9, 9, 20)}), ThrowsMessage<ArgumentError>("Segments are not aligned."));
    EXPECT_THAT(merging({Walk(11, 12, 9, 20)}), ThrowsMessage<ArgumentError>("Not aligned"));
    EXPECT_THAT(merging({}), testing::Throws<InvalidOperationError>());
}

TEST(MovementTest, ACursorFindsWhatThePathGivesWhereverTheTimeGoes) {
    const auto numbered = [](std::vector<MovementSegment> path) {
        // Zone ids from 1 up tell which segment was found, even where two would give the same
        // position.
        for (std::size_t i = 0; i < path.size(); ++i)
            path[i].zoneId = static_cast<std::int64_t>(i) + 1;
        return path;
    };
    // In order, out of order, two that start together, one of no length, and none.
    const std::vector<std::vector<MovementSegment>> paths{
        numbered({Walk(0, 10, 0, 10), Walk(10, 20, 10, 30), Walk(25, 25, 30, 40)}),
        numbered({Walk(10, 20, 10, 30), Walk(0, 10, 0, 10), Walk(15, 18, 5, 6)}),
        numbered({Walk(5, 9, 1, 2), Walk(5, 7, 3, 4)}),
        numbered({Walk(3, 3, 7, 8)}),
        {},
    };
    // Just before, at and just after each start, forwards, then back, then round about.
    std::vector<DateTime> times;
    for (const double seconds : {-1.0, 0.0, 3.0, 5.0, 10.0, 15.0, 25.0, 60.0})
        for (const std::int64_t tick : {-1, 0, 1})
            times.push_back({noon.AddSeconds(seconds).ticks + tick});
    // The copy is needed because a vector must not be given its own elements as the range to
    // insert.
    const std::vector forwards = times;
    times.insert(times.end(), forwards.rbegin(), forwards.rend());
    // 7 and the 24 times have no common factor, so this visits each time once, in jumps.
    for (std::size_t i = 0; i < forwards.size(); ++i)
        times.push_back(forwards[i * 7 % forwards.size()]);

    for (std::size_t p = 0; p < paths.size(); ++p) {
        // One cursor takes all the times of a path in turn, so anything it remembers from one call
        // is put to the test by the next.
        SegmentCursor cursor;
        for (const DateTime time : times) {
            const MovementSegment* const expected = MovementSegments::GetCurrentSegment(paths[p], time);
            // Stops the test on a mismatch, because the calls below need a cursor that has found a
            // segment.
            ASSERT_EQ(cursor.Find(paths[p], time), expected != nullptr) << p << " " << time.ToString();
            if (expected) {
                EXPECT_EQ(cursor.ZoneId(), expected->zoneId) << p << " " << time.ToString();
                EXPECT_EQ(cursor.SamplePosition(time), expected->SamplePosition(time)) << p << " " << time.ToString();
            }
        }
    }

    // A path that changes is read again once forgotten.
    std::vector path = paths[0];
    SegmentCursor cursor;
    ASSERT_TRUE(cursor.Find(path, noon.AddSeconds(5)));
    path[0].to.x = 90;
    path[0].zoneId = 7;
    cursor.Forget();
    ASSERT_TRUE(cursor.Find(path, noon.AddSeconds(5)));
    EXPECT_EQ(cursor.ZoneId(), 7);
    EXPECT_EQ(cursor.SamplePosition(noon.AddSeconds(5)), path[0].SamplePosition(noon.AddSeconds(5)));
}

} // namespace

} // namespace tolvaris
