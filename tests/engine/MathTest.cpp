#include "engine/platform/Math.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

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

} // namespace
} // namespace tolvaris
