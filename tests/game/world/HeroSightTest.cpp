/*
 * Checks two promises of the hero's sight: that the place and turn it computes equal, bit for bit,
 * what scene objects read back after being set, and that it tells which places matter to the
 * camera. The first test sets real objects and compares them with the static functions. The second
 * gives the sight a camera, asks about places in and out of view, and then takes the camera away
 * in two ways.
 */
#include "game/world/heroes/HeroSight.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <limits>

namespace tolvaris {
namespace {

// Comparing floats with == takes 0.0f and -0.0f for equal and a NaN for unequal to itself.
// Comparing their bit patterns tells the zeros apart and lets equal NaNs match.
template <int size>
std::array<std::uint32_t, size> Bits(const float* values) {
    std::array<std::uint32_t, size> bits{};
    for (int i = 0; i < size; ++i)
        bits[static_cast<std::size_t>(i)] = std::bit_cast<std::uint32_t>(values[i]);
    return bits;
}

// Reads three floats from the address of x on, which relies on x, y and z lying next to each other
// in that order.
std::array<std::uint32_t, 3> Bits(Vec3 value) {
    return Bits<3>(&value.x);
}

// Copies the parts by name, so the result does not hang on the order in which the quaternion
// stores them.
std::array<std::uint32_t, 4> Bits(Quat value) {
    const float values[] = {value.w, value.x, value.y, value.z};
    return Bits<4>(values);
}

class HeroSightTest : public testing::Test {
protected:
    HeroSightTest() {
        engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
            <Object name="World"><Object name="Heroes"><Object name="Hero"><Object name="Model" position="0 0.08 0"/>
            </Object></Object></Object>
            <Camera name="Eye" fieldOfView="46" position="0 1.5 -20"/></Scene>)");
        scenes.Load("Test");
        hero = scenes.FindObject("Hero");
        model = scenes.FindObject("Model");
    }

    // The engine has to be declared before scenes, since members are initialised in that order and
    // the reference is taken from it.
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    SceneObject* hero = nullptr;
    SceneObject* model = nullptr;
};

// What a held hero answers for where he stands and how he is turned must be what his objects would read, to the bit.
TEST_F(HeroSightTest, ReadBacksAreTheObjectsOwnToTheBit) {
    // The smallest float above zero, which is lost if anything on the way rounds such values to
    // zero.
    constexpr float tiny = std::numeric_limits<float>::denorm_min();
    const Vec3 places[] = {{3.25f, 0, -7.5f}, {-0.0f, 0, 0},         {0, -0.0f, -0.0f},  {1e-30f, -tiny, 4e6f},
                           {-12.1f, 0.3f, 9}, {-0.0f, -0.0f, -0.0f}, {0.1f, 0.2f, 0.3f}, {-1e20f, 7, -0.0f}};
    for (const Vec3& place : places) {
        hero->SetPosition(place);
        EXPECT_EQ(Bits(HeroSight::PlacedAt(place)), Bits(hero->Position())) << place.x << " " << place.z;
    }
    // Read once, because the loop turns only the model and the hero above it keeps his rotation.
    const Quat parent = hero->Rotation();
    const Quat turns[] = {LookRotation({1, 0, 0}),
                          LookRotation({-0.3f, 0, 0.7f}),
                          Quat(1, -0.0f, 0, -0.0f),
                          Quat(-0.0f, 0, 1, 0),
                          Quat(0.5f, -0.5f, 0.5f, -0.5f),
                          LookRotation({0, 0, -1}),
                          Slerp(Quat(1, 0, 0, 0), LookRotation({-1, 0, -1e-7f}), 0.37f)};
    for (const Quat& turn : turns) {
        model->SetRotation(turn);
        EXPECT_EQ(Bits(HeroSight::TurnedTo(parent, turn)), Bits(model->Rotation())) << turn.w << " " << turn.y;
    }
}

// The camera stands at z = -20 and looks along +z, so z = 200 is ahead of it and z = -60 is 40
// behind it. A place that is not a number counts as mattering, so a hero without a usable place is
// not taken for unseen.
TEST_F(HeroSightTest, MattersInTheCamerasWidenedView) {
    HeroSight sight;
    sight.Look(Camera::Main(scenes));
    const struct {
        Vec3 feet;
        bool matters;
    } cases[] = {
        {{0, 0, 0}, true},     // before the camera
        {{0, 0, 200}, true},   // however far ahead
        {{0, 0, -60}, false},  // behind it
        {{-150, 0, 0}, false}, // far beside the view
        {{0, -40, 0}, false},  // far below it
        {{std::numeric_limits<float>::quiet_NaN(), 0, 0}, true},
    };
    for (const auto& [feet, matters] : cases)
        EXPECT_EQ(sight.Matters(feet), matters) << feet.x << " " << feet.y << " " << feet.z;

    // Without a camera, every hero may be seen; once closed, too.
    sight.Look(nullptr);
    EXPECT_TRUE(sight.Matters({0, 0, -60}));
    // Looks through the camera again first, so that Close has a view to drop; straight after
    // Look(nullptr) the answer would be true anyway.
    sight.Look(Camera::Main(scenes));
    sight.Close();
    EXPECT_TRUE(sight.Matters({0, 0, -60}));
}

} // namespace
} // namespace tolvaris
