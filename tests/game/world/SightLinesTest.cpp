#include "game/world/camera/SightLines.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

/// Most of a crowd is ruled out by a box around the middle line before any distance is worked out: nothing within its
/// reach of a line may be ruled out, above the boots, the middle or the head, near the eye or the hero, along an axis
/// where the box is tightest, nor where the world's coordinates are large and round coarsely.
TEST(SightLines, RulesOutNothingWithinReachOfALine) {
    const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},       {0, -1, 0},
                               {0, 0, 1}, {0, 0, -1}, {0.6f, 0.8f, 0}, {0, -0.6f, 0.8f}};
    const float heights[] = {SightLines::bootsHeight, SightLines::middleHeight, SightLines::headHeight};
    for (const Vec3& world : {Vec3(0), Vec3(1000, 3, -700), Vec3(-20000, 40, 30000)})
        for (const Vec3& fromFeet : {Vec3(0, 6, -8), Vec3(7, 0.5f, 0), Vec3(0, 12, -0.01f)}) {
            const Vec3 feet = world, eye = world + fromFeet;
            const SightLines sight(eye, feet);
            for (const float height : heights)
                for (const float along : {0.0f, 0.3f, 0.8f, 1.0f})
                    for (const float reach : {0.02f, 0.5f, 3.0f})
                        for (const Vec3& direction : directions) {
                            const Vec3 onLine = glm::mix(eye, feet + Axis::up * height, along);
                            const Vec3 point = onLine + direction * reach * 0.98f;
                            EXPECT_TRUE(sight.MayCross(point, reach))
                                << "from " << world.x << " at " << height << " along " << along << " reach " << reach;
                            // Before the hero, and wider than the rounding of coordinates so far out.
                            if (along == 0.3f && reach >= 0.5f)
                                EXPECT_TRUE(sight.SphereHides(
                                    onLine + direction * reach * SightLines::solidShare * 0.98f, reach))
                                    << "from " << world.x << " at " << height << " along " << along << " reach "
                                    << reach;
                        }
            // Well away on each side, nothing crosses.
            for (const Vec3& direction : directions) {
                const Vec3 point = feet + direction * 20.0f;
                if (glm::length(point - eye) > 5 && glm::length(point - feet) > 5)
                    EXPECT_FALSE(sight.MayCross(point, 2)) << "from " << world.x;
            }
        }
}

} // namespace
} // namespace tolvaris
