#include "GameDataFixture.h"
#include "domain/movement/MovementSegment.h"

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
    EXPECT_EQ((Vector3f{1.234567f, 2.000004f, 3e30f}).Round(), (Vector3f{1.23457f, 2, 3e30f}));
    EXPECT_EQ((Vector3f{0.015625f, 0.046875f, 0}).Round(), (Vector3f{0.01562f, 0.04688f, 0}));
}

TEST(MovementTest, APathIsSampledOnTheLastSegmentThatHasStarted) {
    const std::vector path{Walk(0, 10, 0, 10), Walk(20, 20, 50, 60)};
    EXPECT_EQ(MovementSegments::SamplePosition(path, noon), std::nullopt);
    for (const auto [seconds, x] : {std::pair(5, 5.0f), {15, 10.0f}, {20, 10.0f}, {21, 60.0f}})
        EXPECT_EQ(MovementSegments::SamplePosition(path, noon.AddSeconds(seconds)), (Vector3f{x, 0, 0})) << seconds;
    EXPECT_EQ(path[0].SamplePosition(noon.AddSeconds(-60)), Vector3f{});
}

TEST(MovementTest, ClampingCutsOnlyInsideTheSegment) {
    MovementSegment segment = Walk(0, 8, 0, 8);
    segment.ClampEndTime(noon);
    segment.ClampStartTime(noon.AddSeconds(8));
    segment.ClampEndTime(noon.AddSeconds(4));
    segment.ClampStartTime(noon.AddSeconds(1));
    EXPECT_EQ(segment, Walk(1, 4, 1, 4));
}

TEST(MovementTest, ALatePathIsMovedToNowAndJoinedBehindTheCurrentSegment) {
    MovementSegment current = Walk(0, 10, 0, 10);
    std::vector path{Walk(7, 9, 8, 20)};
    MovementSegments::AdjustAndMergeSegments(path, &current, noon.AddSeconds(8));
    EXPECT_THAT(path, testing::ElementsAre(Walk(0, 8, 0, 8), Walk(8, 10, 8, 20)));
}

TEST(MovementTest, APathThatDoesNotJoinIsRefused) {
    const auto merging = [](std::vector<MovementSegment> path) {
        return [path] {
            auto segments = path;
            MovementSegment current = Walk(0, 10, 0, 10);
            MovementSegments::AdjustAndMergeSegments(segments, &current, noon);
        };
    };
    EXPECT_THAT(merging({Walk(8, 9, 9, 20)}), ThrowsMessage<ArgumentError>("Segments are not aligned."));
    EXPECT_THAT(merging({Walk(11, 12, 9, 20)}), ThrowsMessage<ArgumentError>("Not aligned"));
    EXPECT_THAT(merging({}), testing::Throws<InvalidOperationError>());
}

} // namespace

} // namespace tolvaris
