#include "engine/platform/Math.h"

#include <gtest/gtest.h>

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

TEST(Math, ColoursAreReadInEveryForm) {
    EXPECT_EQ(Color::Parse("#f80")->ToHexRgba(), "FF8800FF");
    EXPECT_EQ(Color::Parse("#12345678")->ToHexRgba(), "12345678");
    EXPECT_EQ(Color::Parse("Red")->ToHexRgb(), "FF0000");
    for (const char* bad : {"", "#12", "#12345g", "#-1-1-1", "reddish"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
}

} // namespace
} // namespace tolvaris
