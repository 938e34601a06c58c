/*
 * Runs the art tools in small loaded scenes and checks what they draw and how they move. The
 * picture tests render offscreen and judge pixels of a screenshot or texels read back from a
 * texture, while the motion tests have no graphics and read rotations and positions. Scenes come
 * from inline XML or from a named fixture, and the components under test are then fetched by type.
 * Animations advance by running the engine for some frames or seconds, so the order of these runs
 * and the checks between them matters.
 */
#include "authoring/art/CustomizationHandler.h"
#include "authoring/art/OutlineHandler.h"
#include "authoring/art/Spinner.h"
#include "authoring/grid/GridDebugPoint.h"
#include "authoring/wheel/WheelTesting3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/authoring/AuthoringFixture.h"

namespace tolvaris {
namespace {

using ArtTools = AuthoringFixture;

class ArtPictures : public AuthoringPictureFixture {
protected:
    // The world point goes through the scene's first camera, and the casts cut the fraction off,
    // so (300.7, 299.2) reads pixel (300, 299). The point has to lie within the picture.
    Color32 PixelAt(const Bitmap& picture, Vec3 world) {
        const Vec3 screen = First<Camera>().WorldToScreenPoint(world);
        return picture.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
};

TEST_F(ArtPictures, AnOutlineComesAfterAMomentAndGoesWithItsHandler) {
    LoadFixture("Outlines");
    // Takes a new screenshot on each call, so the same lambda can follow the outline as it comes
    // and goes. Only opaque pixels of exactly this magenta count.
    const auto outlinePixels = [&] { return std::ranges::count(Shot("outlines").pixels, Color32{255, 0, 255, 255}); };
    auto& handler = First<OutlineHandler>();
    engine.RunFrame();
    EXPECT_EQ(outlinePixels(), 0);
    engine.RunFor(0.2);
    handler.CollectOutlineables(true);
    EXPECT_EQ(handler.Object().GetComponentInChildren<MeshRenderer>()->ExtraMaterials().size(), 1u);

    handler.SetEnabled(false);
    EXPECT_EQ(outlinePixels(), 0);
    handler.SetEnabled(true);
    engine.RunFor(0.2);
    // The upper bound matters too: of 360,000 pixels fewer than 10,000 may be magenta, so a filled
    // picture would fail.
    EXPECT_GT(outlinePixels(), 1000);
    EXPECT_LT(outlinePixels(), 10'000);
}

TEST_F(ArtPictures, ActiveOptionsArePaintedByPriority) {
    Load(R"(<Object name="Doll">
              <CustomizationHandler renderers="@Body" apparelMergeMaterial="HeroLayer" textureSize="4"
                                    bodyBaseTexture="#fff" bodyBaseNormalTexture="#8080ff"/>
              <Box name="Body"/><Object name="Hair"/><Object name="Ears" active="false"/>
              <Object><CustomizationOption customizationActive="true" priorityOffset="5" valueTexture="#0000ff80"/></Object>
              <Object active="false">
                <CustomizationOption customizationActive="true" priorityOffset="-2" valueTexture="#fff" normalTexture="#123456">
                  <gradients><slot index="0" storedGradient="0: #f00; 1: #f00"/></gradients>
                </CustomizationOption>
              </Object>
              <Object><CustomizationOption priorityOffset="9" valueTexture="#0f0"/></Object>
              <Object><CustomizationOption type="ToggleableObject" customizationActive="true" hideObjects="@Hair"/></Object>
              <Object name="Hood"><CustomizationOption type="ToggleableObject" hideObjects="@Ears"/></Object>
            </Object>)");
    auto& handler = First<CustomizationHandler>();
    handler.CollectCustomizations().entries.at(0).gradient->BakeTexture();
    handler.ApplyCustomizations();

    const auto painted = [&](const char* name) {
        // With a texture size of 4, (3, 3) is the last texel in both directions.
        return ToColor(engine.Rendering().Device().ReadBack(*First<Renderer>().Overrides().GetTexture(name)).At(3, 3));
    };
    // The option of priority -2 paints first, its gradient turning white into red. Blue with alpha
    // 128/255 then covers half of it, giving about (0.498, 0, 0.502). The green option of priority
    // 9 is not active, or it would hide both.
    EXPECT_TRUE(IsNear(Vec3(painted("_MainTex").ToVec4()), {0.5f, 0, 0.5f}));
    // The blue option brings no normal texture, so the normals of the option beneath it stay. That
    // option sits on an inactive object and counts all the same.
    EXPECT_EQ(painted("_NormalMap").ToHexRgb(), "123456");
    EXPECT_FALSE(Find("Hair")->IsActiveSelf());
    EXPECT_FALSE(Find("Hood")->IsActiveSelf());
    // The Hood option is off, so its own object is hidden and the Ears it would hide are switched
    // on, although they were loaded inactive.
    EXPECT_TRUE(Find("Ears")->IsActiveSelf());
}

TEST_F(ArtPictures, AGridPointShowsThroughScenery) {
    Load(
        R"(<Camera position="0 0 -10"/><Box position="0 0 -3"/><Sphere material="GridPoint"><GridDebugPoint/></Sphere>)");
    First<GridDebugPoint>().SetColor(GridUtils::colors[3]);
    // The box at z = -3 stands between the camera at z = -10 and the sphere at the origin, yet the
    // sphere's colour has to win.
    EXPECT_EQ(PixelAt(engine.Screenshot(), Vec3(0)), (Color32{255, 0, 0, 255}));
}

TEST_F(ArtPictures, TheWheelIsFilledPartByPartAndGreysOutOnCooldown) {
    LoadFixture("Wheel");
    auto& wheel = First<WheelTesting3D>();
    wheel.CreateWheelSlices();
    // The counts add up to 16 slices of 22.5 degrees, a full turn. The zero yields no part, which
    // leaves five children.
    EXPECT_EQ(wheel.sliceCountParts, (std::vector{1, 2, 4, 0, 3, 6}));
    const auto parts = Find("Slices")->Children();
    ASSERT_EQ(parts.size(), 5u);

    const std::array slices{1, 2, 4, 3, 6};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        float covered = 0;
        for (const Ref<MeshRenderer>& piece : parts[i]->GetComponentsInChildren<MeshRenderer>())
            covered += piece->Overrides().GetFloat("_TargetAngle");
        EXPECT_NEAR(covered, slices[i] * 22.5f, 0.01f) << i;
    }

    // Index 3 is the part with three slices, the one whose expected colour below is the greyish
    // blue.
    for (const Ref<WheelSection>& section : parts[3]->GetComponentsInChildren<WheelSection>())
        section->SetOnCooldown(true);
    engine.RunFor(2);
    const Bitmap picture = Shot("wheel");
    const std::array<Vec3, 5> colors{{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.24f, 0.24f, 0.44f}, {1, 0, 1}}};
    float start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const float end = start + slices[i] * 22.5f;
        // Samples stay clear of the borders: the first part spans 0 to 22.5 degrees and is read at
        // 4, 9, 14 and 19.
        for (float degrees = start + 4; degrees < end - 3; degrees += 5) {
            const Color shown = ToColor(PixelAt(picture, AngleAxis(degrees, Axis::up) * Vec3(0, 0, 2.2f)));
            EXPECT_TRUE(IsNear(Vec3(shown.ToVec4()), colors[i], 0.1f)) << degrees;
        }
        start = end;
    }
}

TEST_F(ArtTools, TheWheelSpinsPastAFullTurnAndLowersThePartsOnCooldown) {
    LoadFixture("Wheel");
    auto& wheel = First<WheelTesting3D>();
    wheel.CreateWheelSlices();
    const SceneObject& slices = *Find("Slices");

    float turned = 0;
    for (const Task<> spin = wheel.Spin(); !spin.IsCompleted();) {
        const float before = slices.LocalEulerAngles().y;
        engine.RunFrame();
        // Euler angles wrap at 360, so the signed change of each frame is summed instead. This
        // holds while a frame turns the wheel by less than half a turn.
        turned += DeltaAngle(before, slices.LocalEulerAngles().y);
    }
    EXPECT_NEAR(turned, 540, 180);

    const Task<> demo = wheel.PlayDemo();
    int lowered = 0;
    for (int round = 0; round < 20; ++round) {
        // Waits for the wheel to start moving again. The assertion ends the test if the demo
        // finishes too early, as the rotation might then never change.
        for (const Quat resting = slices.LocalRotation(); slices.LocalRotation() == resting; engine.RunFrame())
            ASSERT_FALSE(demo.IsCompleted());
        for (const Ref<WheelSection>& section : slices.GetComponentsInChildren<WheelSection>()) {
            EXPECT_EQ(section->Object().Parent()->LocalPosition().y, section->IsOnCooldown() ? -0.375f : 0);
            lowered += section->IsOnCooldown();
        }
        // Leaves this turn behind before the next resting rotation is taken; on a wheel still
        // turning, the next wait would end after one frame.
        engine.RunFor(1.2);
    }
    engine.RunFor(0.5);
    EXPECT_TRUE(demo.IsCompleted());
    // Without this, the height check would also pass if no section ever went on cooldown.
    EXPECT_GT(lowered, 0);
}

TEST_F(ArtTools, ASpinnerTakesTheShortWayAndRunsOn) {
    Load(R"(<Object name="Dial" position="100 100 0"><Spinner toSpin="@." speed="1" freeFriction="0.5"/></Object>)");
    auto& spinner = First<Spinner>();
    spinner.OnBeginDrag({.position = {0, 110}});
    spinner.OnDrag({.position = {0, 90}});
    spinner.OnEndDrag({});
    engine.RunFrame();
    // Seen from the dial at (100, 100), the pointer goes from 174.29 to -174.29 degrees. The plain
    // difference is -348.58, the short way 11.42.
    EXPECT_NEAR(Find("Dial")->EulerAngles().z, 11.42f, 0.01f);
    engine.RunFor(1);
    EXPECT_NEAR(Find("Dial")->EulerAngles().z, 2 * 11.42f, 0.02f);
}

} // namespace
} // namespace tolvaris
