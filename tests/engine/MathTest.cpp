#include "engine/platform/Math.h"

#include "engine/platform/Segments.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace tolvaris {
namespace {

TEST(Math, RotationsFollowTheWorldsAxes) {
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * Axis::forward, Axis::right), 1e-5f);
    EXPECT_LT(glm::distance(FromEuler({90, 0, 0}) * Axis::forward, -Axis::up), 1e-5f);
    for (const Vec3& angles : {Vec3(20, 130, 300), Vec3(350, 10, 45), Vec3(90, 40, 0)})
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.05f);
    for (const Vec3& direction : {Normalized(Vec3(1, 2, -3)), Axis::up, -Axis::up})
        EXPECT_LT(glm::distance(LookRotation(direction) * Axis::forward, direction), 1e-5f);
}

TEST(Math, EulerAnglesTurnAsTheTurnsAboutEachAxisToTheBit) {
    // Poses compare to the bit with those of another frame, and a zero's sign reaches the matrices.
    const auto bits = [](Quat rotation) {
        return std::array{std::bit_cast<std::uint32_t>(rotation.w), std::bit_cast<std::uint32_t>(rotation.x),
                          std::bit_cast<std::uint32_t>(rotation.y), std::bit_cast<std::uint32_t>(rotation.z)};
    };
    for (const Vec3& angles :
         {Vec3(0), Vec3(-0.0f), Vec3(-50, 0, 0), Vec3(0, -0.0f, 35), Vec3(-0.0f, 180, -0.0f), Vec3(1e-44f, -1e-44f, 90),
          Vec3(0.5f, -0.25f, 0), Vec3(10, -35, 120), Vec3(0, 0, -720)}) {
        const Quat expected =
            AngleAxis(angles.y, Axis::up) * AngleAxis(angles.x, Axis::right) * AngleAxis(angles.z, Axis::forward);
        EXPECT_EQ(bits(FromEuler(angles)), bits(expected)) << angles.x << ' ' << angles.y << ' ' << angles.z;
    }
}

TEST(Math, ASegmentMeetsATriangleOnlyWhereItCrossesIt) {
    // A triangle in the plane z = 1 over the corner x, y >= 0 with x + y <= 2, and segments from the origin side.
    const Vec3 a(0, 0, 1), b(2, 0, 1), c(0, 2, 1);
    struct Case {
        Vec3 from, to;
        bool meets;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 2}, true},     // straight through
        {{0.5f, 0.5f, 2}, {0.5f, 0.5f, 0}, true},     // through its back
        {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.9f}, false}, // ends short of it
        {{0.5f, 0.5f, 1.1f}, {0.5f, 0.5f, 3}, false}, // starts beyond it
        {{1.5f, 1.5f, 0}, {1.5f, 1.5f, 2}, false},    // beside its long edge
        {{-0.1f, 0.5f, 0}, {-0.1f, 0.5f, 2}, false},  // beside a short edge
        {{-0.5f, 0, 0}, {1.5f, 1, 2}, true},          // slanting across
        {{0.5f, 0.5f, 1}, {3, 3, 1}, false},          // in its plane
    };
    for (const auto& [from, to, meets] : cases)
        EXPECT_EQ(SegmentMeetsTriangle(from, to, a, b, c), meets)
            << from.x << ' ' << from.y << ' ' << from.z << " to " << to.x << ' ' << to.y << ' ' << to.z;
}

TEST(Math, ColoursAreReadInEveryForm) {
    EXPECT_EQ(Color::Parse("#f80")->ToHexRgba(), "FF8800FF");
    EXPECT_EQ(Color::Parse("#12345678")->ToHexRgba(), "12345678");
    EXPECT_EQ(Color::Parse("Red")->ToHexRgb(), "FF0000");
    for (const char* bad : {"", "#12", "#12345g", "#-1-1-1", "reddish"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
}

TEST(Math, SegmentsMeetBoxesOnThePlaneAndInSpace) {
    // The box from (0, 0) to (10, 10), and in space as deep again. On the plane a segment that runs along a max side
    // lies outside, as a point there does for Contains; in space the sides belong to the box.
    struct Case {
        Vec2 from, to;
        bool onThePlane, inSpace;
    };
    for (const auto& [from, to, onThePlane, inSpace] : std::initializer_list<Case>{
             {{-5, 5}, {15, 5}, true, true},     // straight through
             {{-5, -5}, {15, 15}, true, true},   // corner to corner
             {{-5, 5}, {-1, 5}, false, false},   // stops short
             {{-5, 12}, {15, 11}, false, false}, // passes over
             {{15, -5}, {-5, 15}, true, true},   // across, the other way
             {{2, -5}, {2, 15}, true, true},     // square to an axis, inside
             {{0, -5}, {0, 15}, true, true},     // along a min side
             {{10, -5}, {10, 15}, false, true},  // along a max side
             {{12, -5}, {12, 15}, false, false}, // square to an axis, beside
             {{15, 15}, {10, 5}, true, true},    // slanting, ends on a max side
             {{3, 3}, {3, 3}, true, true},       // a point inside
         }) {
        EXPECT_EQ(SegmentCrosses(from, to, Rect{{0, 0}, {10, 10}}), onThePlane) << from.x << ',' << from.y;
        EXPECT_EQ(SegmentMeetsBox(Vec3(from, 5), Vec3(to, 5), Vec3(0), Vec3(10)), inSpace) << from.x << ',' << from.y;
    }
}

} // namespace
} // namespace tolvaris
