/*
 * Draws small offscreen textures and reads their pixels back to check uploads, layers, uniforms,
 * keywords and the life of built programs. Tests add short fragment shaders to the resources by
 * name and get a material for them. A blit with that material draws into a target, and the pixel
 * read back shows which value, layer or build was used.
 */
#include "engine/render/GraphicsDevice.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvaris {
namespace {

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};

class GraphicsDeviceTest : public testing::Test {
protected:
    // The result is pasted in as an expression, with the closing semicolon after it, so it may
    // hold lines of its own such as #ifdef. Calling this again with a name already used gives that
    // shader a new source.
    Material Shader(const std::string& name, const std::string& uniforms, const std::string& result) {
        resources.Add("shaders/" + name + ".glsl", "#include \"Blit.glsl\"\n#ifdef FRAGMENT\n" + uniforms +
                                                       "\nvoid main() { fragment = " + result + "; }\n#endif\n");
        return Material::Flat(name);
    }

    Platform platform{{.graphics = GraphicsMode::Offscreen, .width = 8, .height = 8}};
    Resources resources;
    // Refers to resources, so it has to be declared after them: members are built in this order
    // and destroyed in reverse.
    GraphicsDevice device{resources, true};
};

TEST_F(GraphicsDeviceTest, PixelsKeepTheirPlaceThroughUploadBlitAndPng) {
    // In the end row 0 is blue, blue, red and row 1 is red, red, green. No mirroring of rows or
    // columns leaves that picture unchanged, so a flip anywhere on the way shows.
    Bitmap bitmap(3, 2, red);
    const TexturePtr source = Texture::FromBitmap(bitmap);
    Texture copy({.width = 3, .height = 2});
    // Makes the device upload the texture before the regions change, so the second blit has to
    // bring over the changes alone.
    device.Blit(source, copy);

    // Once uploaded, only the device holds the rest of the texture: changes in other rows and columns leave it be.
    constexpr Color32 blue{0, 0, 255, 255};
    const Color32 blues[] = {blue, blue};
    source->SetRegion(2, 1, 1, 1, std::as_bytes(std::span(&green, 1)));
    source->SetRegion(0, 0, 2, 1, std::as_bytes(std::span(blues)));
    bitmap.At(2, 1) = green;
    bitmap.At(0, 0) = bitmap.At(1, 0) = blue;
    device.Blit(source, copy);
    EXPECT_EQ(Bitmap::FromPng(device.ReadBack(copy).ToPng()).pixels, bitmap.pixels);
}

TEST_F(GraphicsDeviceTest, AMaterialsValuesHideTheGlobalsAndFloatTargetsKeepTheirRange) {
    Material material = Shader("Sum", "uniform int _Index; uniform float _Add; uniform vec4 _Points[8];",
                               "vec4(_Points[_Index].y + _Add)");
    // The shader's array has eight places and only two are given. _Index picks the second, so y is
    // -40.
    device.Globals().SetVectorArray("_Points", {Vec4(1), Vec4(-40)});
    device.Globals().SetInt("_Index", 1);
    device.Globals().SetFloat("_Add", 100);
    // The same name as the global 100, which it must hide: -40 + 0.5 = -39.5, where the global
    // would give 60.
    material.values.SetFloat("_Add", 0.5f);

    // The value is negative and far beyond 1, so a target that clamps would lose it. A half float
    // holds -39.5 exactly, so plain equality will do.
    for (const TextureFormat format : {TextureFormat::RHalf, TextureFormat::RgbaFloat}) {
        Texture target({.format = format});
        device.Blit(nullptr, target, material);
        EXPECT_EQ(device.ReadBackFloats(target).front().x, -39.5f);
    }
}

TEST_F(GraphicsDeviceTest, ArrayLayersAreFilledFromMemoryOrOnTheDevice) {
    // Layer 0 is never filled, layer 1 comes from memory and layer 2 is copied on the device.
    const auto array = std::make_shared<Texture>(TextureSettings{.layers = 3});
    array->SetPixels(std::span(&red, 1), 1);
    device.CopyToLayer(Texture::Solid(green), *array, 2);

    // Pixel centres lie at 0.5, 1.5 and 2.5, so taking off 0.5 makes the three pixels of the
    // target show layers 0, 1 and 2.
    Material material =
        Shader("Layer", "uniform sampler2DArray _Array;", "texture(_Array, vec3(uv, gl_FragCoord.x - 0.5))");
    material.values.SetTexture("_Array", array);
    Texture target({.width = 3});
    device.Blit(nullptr, target, material);
    EXPECT_THAT(device.ReadBack(target).pixels, testing::ElementsAre(Color32{0, 0, 0, 0}, red, green));
}

TEST_F(GraphicsDeviceTest, AKeywordDeclaredAsABoolIsASwitchBesideTheDefinedOnes) {
    Material material =
        Shader("Switched", "uniform bool GREEN;",
               "vec4(0.0, GREEN ? 1.0 : 0.0, 0.0, 1.0)\n#ifdef RED\n+ vec4(1.0, 0.0, 0.0, 0.0)\n#endif\n");
    Texture target({});
    // Draws the same material with other keywords into the same target, so each result also
    // depends on nothing being left over from the draw before.
    const auto shown = [&](std::vector<std::string> keywords) {
        material.keywords = std::move(keywords);
        device.Blit(nullptr, target, material);
        return device.ReadBack(target).pixels.front();
    };
    EXPECT_EQ(shown({"GREEN"}), green);
    // Follows a draw with GREEN on. A uniform keeps its value in its program, so the switch has to
    // be set to false and not merely left unset.
    EXPECT_EQ(shown({}), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shown({"RED"}), red);
    EXPECT_EQ(shown({"RED", "GREEN"}), (Color32{255, 255, 0, 255}));
    // Asked for again after RED, to show that going back to an earlier set of keywords gives its
    // earlier picture.
    EXPECT_EQ(shown({"GREEN"}), green);
}

TEST_F(GraphicsDeviceTest, AReleasedProgramIsBuiltAgainWhenItIsNextDrawnWith) {
    // Its source changes after the first build, so that drawing shows which build it uses.
    Material material = Shader("Baker", "", "vec4(1.0, 0.0, 0.0, 1.0)");
    // The source makes no use of the keyword, so the colour tells only which source was built.
    material.keywords = {"SOFT"};
    Texture target({});
    device.Blit(nullptr, target, material);
    // Replaces the source under the same name. The next draw is still red, because the program
    // already built goes on being used.
    Shader("Baker", "", "vec4(0.0, 1.0, 0.0, 1.0)");
    device.Blit(nullptr, target, material);
    EXPECT_EQ(device.ReadBack(target).pixels.front(), red);

    // Only after the release does the new source take effect, and the next draw turns green.
    device.ReleaseProgram(material);
    device.EndFrame();
    device.Blit(nullptr, target, material);
    EXPECT_EQ(device.ReadBack(target).pixels.front(), green);
}

TEST_F(GraphicsDeviceTest, ABrokenShaderIsReportedOnce) {
    int errors = 0;
    // Counts log entries of every kind, so the test also requires that the draws log nothing else.
    // It listens from before the shader is added, so a report at any stage is counted.
    const Subscription listening = Log::Listen([&](const LogEntry&) { ++errors; });
    const Material material = Shader("Broken", "", "nonsense");
    Texture target({});
    device.Blit(nullptr, target, material);
    // The second draw meets the same broken shader and must stay silent, or a shader in use would
    // fill the log in every frame.
    device.Blit(nullptr, target, material);
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace tolvaris
