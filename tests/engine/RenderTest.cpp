#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/nav/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/GroupCulling.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Scatter.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeRoster.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneNode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <random>

namespace tolvaris {
namespace {

/// Sees x and y from -5 to 5, at 10 pixels a unit.
constexpr std::string_view frontCamera =
    R"(<Camera name="Camera" position="0 0 -10" orthographic="true" clear="Color" background="#000" layerMask="0"/>)";

/// Asks the bounds of every renderer below its object as soon as it is loaded, before those of objects built after
/// its own have loaded: as a component that measures what it carries may.
struct BoundsGlance : Component {
    void OnLoaded() override {
        for (const Ref<MeshRenderer>& renderer : Object().GetComponentsInChildren<MeshRenderer>())
            renderer->WorldBounds();
    }
    SCENE_MEMBERS(BoundsGlance, Component)
};

class RenderTest : public testing::Test {
protected:
    explicit RenderTest(GraphicsMode graphics = GraphicsMode::Offscreen)
        : engine({.platform = {.graphics = graphics, .width = 100, .height = 100},
                  .virtualClock = DateTime(),
                  .drawEveryFrame = false}) {
        engine.Rendering().SetSmoothEdges(false);
        engine.Scenes().Registry().Add<BoundsGlance>();
    }

    void Load(std::string_view objects, std::string_view camera = frontCamera) {
        const std::string name = fmt::format("Test{}", engine.Scenes().LoadedScenes().size());
        engine.GetResources().Add("scenes/" + name + ".xml", fmt::format("<Scene>{}{}</Scene>", camera, objects));
        engine.Scenes().Load(name);
    }

    SceneObject& Object(std::string_view name) { return *engine.Scenes().FindObject(name, Inactive::Include); }

    template <class T = Renderer>
    T& Get(std::string_view name) {
        return Object(name).RequireComponent<T>();
    }

    /// The colour that the front camera shows at a place, as "RRGGBB".
    std::string Shown(float x, float y) {
        return ToColor(engine.Screenshot().At(static_cast<int>(50 + x * 10), static_cast<int>(50 + y * 10))).ToHexRgb();
    }

    DrawStats Draw() {
        engine.Rendering().Render();
        return engine.Rendering().Stats();
    }

    const Subscription failOnErrors =
        Log::Listen([](const LogEntry& entry) { EXPECT_LT(entry.level, LogLevel::Error) << entry.message; });
    Engine engine;
};

class RenderWithoutPixelsTest : public RenderTest {
protected:
    RenderWithoutPixelsTest() : RenderTest(GraphicsMode::None) {}
};

TEST_F(RenderTest, TheNearestThingWinsWhateverTheRoute) {
    Load(R"(<Box material="Unlit" color="#f00" size="2" position="2 3 0"/>
            <Box material="Unlit" color="#0f0" size="6 6 1" position="2 2 3"/>
            <Box material="Unlit" color="#00f" size="9" position="0 0 -4" layer="1"/>)");
    for (const auto& [smooth, divisor] : {std::pair(false, 1), {true, 1}, {false, 2}, {true, 3}}) {
        engine.Rendering().SetSmoothEdges(smooth);
        engine.GetPlatform().SetResolutionDivisor(divisor);
        EXPECT_EQ(Shown(2, 3), "FF0000");
        EXPECT_EQ(Shown(2, 0), "00FF00");
        EXPECT_EQ(Shown(-3, -3), "000000");
    }
}

TEST_F(RenderTest, ADivisorDrawsTheViewCoarser) {
    Load(R"(<Sphere material="Unlit" color="#f00" size="7" position="0.33 0.27 0"/>)");
    const auto blurredAcross = [&](int divisor) {
        engine.GetPlatform().SetResolutionDivisor(divisor);
        const Bitmap shot = engine.Screenshot();
        int blurred = 0;
        for (int x = 0; x < shot.width; ++x)
            blurred += shot.At(x, 50).r % 255 != 0;
        return blurred;
    };
    EXPECT_EQ(blurredAcross(1), 0);
    EXPECT_GE(blurredAcross(4), 4);
}

TEST_F(RenderTest, SeeThroughThingsBlendFromFarToNearUnlessOrdered) {
    Load(R"(<Quad name="Near" material="Fade" color="#f00 0.6" size="4"/>
            <Quad material="Fade" color="#00f" size="4" position="0 0 1"/>
            <Box material="Unlit" color="#0f0" position="1 1 -2"/>)");
    EXPECT_EQ(Shown(0, 0), "990066");
    EXPECT_EQ(Shown(1, 1), "00FF00");
    Get("Near").SetSortingOrder(-1);
    EXPECT_EQ(Shown(0, 0), "0000FF");
}

TEST_F(RenderTest, AModelShownThroughGlassIsDrawnOverItButNotOverWhatIsSolid) {
    // One model lit, one with a material of its own, each drawn again with its own kind of material.
    Load(R"(<Box name="Lit" color="#c33" size="2" position="-2 0 0"/>
            <Box name="Own" material="Unlit" color="#c93" size="2" position="2 0 0"/>
            <Box name="Glass" color="#33c 0.35" size="9 9 0.1" position="0 0 -2"/>
            <Box name="Wall" color="#3c3" size="6 1 1" position="0 -1 -1"/>)");
    const auto shownWith = [&](bool glass, bool wall, float x, float y) {
        Object("Glass").SetActive(glass);
        Object("Wall").SetActive(wall);
        return Shown(x, y);
    };
    const std::string glassBeside = shownWith(true, false, 0, 3.5f);
    for (const auto& [name, x] : {std::pair("Lit", -2.0f), {"Own", 2.0f}}) {
        SCOPED_TRACE(name);
        const std::string alone = shownWith(false, false, x, 0);
        const std::string wallThroughGlass = shownWith(true, true, x, -1.2f);
        ASSERT_NE(shownWith(true, false, x, 0), alone);

        auto& model = Get<MeshRenderer>(name);
        model.ExtraMaterials().push_back(engine.Rendering().Library().ShowThrough(model.GetMaterial()));
        EXPECT_EQ(shownWith(true, false, x, 0), alone) << "drawn over the glass, though the glass is nearer";
        EXPECT_EQ(shownWith(true, true, x, -1.2f), wallThroughGlass) << "what is solid still hides it";
    }
    EXPECT_EQ(shownWith(true, false, 0, 3.5f), glassBeside);
}

TEST_F(RenderTest, APartHiddenBySomethingSolidShowsOnceAPixelAndOnlyWhereNoneOfItsModelShows) {
    // Three parts of one model, each partly behind the one before it, with a wall across their middle and a pane of
    // glass before the upper left.
    Load(R"(<Box name="Near" material="Unlit" color="#c33" size="2" position="0 0 2"/>
            <Box name="Far" material="Unlit" color="#c33" size="2" position="1 0 3"/>
            <Box name="Back" material="Unlit" color="#c33" size="2" position="2 0 4"/>
            <Box name="Wall" material="Unlit" color="#3c3" size="9 1 1"/>
            <Box color="#33c 0.35" size="1 1 0.1" position="-0.5 0.75 1"/>)");
    RenderLibrary& library = engine.Rendering().Library();
    const std::string hiddenNear = Shown(-0.5f, 0), selfHidden = Shown(0.5f, 0.75f);
    ASSERT_EQ(hiddenNear, "33CC33");
    ASSERT_EQ(selfHidden, "CC3333");
    const auto behind = [&](int number, Color color) {
        auto material = std::make_shared<Material>(*library.FindMaterial("Flash"));
        material->blend = BlendMode::Alpha;
        material->behind = number;
        material->values.SetColor("_Color", color);
        return material;
    };
    // A faint fill, then an opaque colour numbered after it, which only the farthest part has.
    const MaterialPtr fill = behind(1, {1, 1, 1, 0.5f}), after = behind(2, {0, 0, 1, 1});
    for (const char* name : {"Near", "Far", "Back"}) {
        auto& part = Get<MeshRenderer>(name);
        part.ExtraMaterials().push_back(library.ShowThrough(part.GetMaterial()));
        part.ExtraMaterials().push_back(std::string_view(name) == "Back" ? after : fill);
    }
    const std::string once = Shown(-0.5f, 0);
    EXPECT_NE(once, hiddenNear) << "the hidden part does not show";
    EXPECT_EQ(Shown(0.5f, 0), once) << "where two hidden parts lie one behind the other";
    EXPECT_EQ(Shown(1.5f, 0), once) << "drawn by distance rather than by number";
    EXPECT_EQ(Shown(2.5f, 0), "0000FF");
    EXPECT_EQ(Shown(0.5f, 0.75f), selfHidden) << "drawn over the part of its own model that hides it";
    EXPECT_EQ(Shown(-0.5f, 0.75f), selfHidden) << "drawn over the model that shows through the glass";
    EXPECT_EQ(Shown(-4, 0), "33CC33");
}

TEST_F(RenderTest, ARimTracesTheOutlineOfAModelShownThroughAndNotWhereItsPartsOverlap) {
    // Two parts of one model, the near one over the left half of the far one, each drawn again over the glass before
    // them and grown all round as a rim.
    Load(R"(<Box name="Near" material="Unlit" color="#c33" size="2" position="0 0 0"/>
            <Box name="Far" material="Unlit" color="#3c3" size="2" position="1 0 3"/>
            <Box color="#33c 0.35" size="9 9 0.1" position="0 0 -3"/>)");
    RenderLibrary& library = engine.Rendering().Library();
    auto rim = std::make_shared<Material>();
    rim->shader = "Outline";
    rim->cull = CullMode::Front;
    rim->last = true;
    rim->rim = true;
    rim->values.SetColor("_OutlineColor", {0, 0, 1, 1});
    rim->values.SetFloat("_OutlineSize", 0.3f);
    for (const char* name : {"Near", "Far"}) {
        auto& part = Get<MeshRenderer>(name);
        part.ExtraMaterials().push_back(library.ShowThrough(part.GetMaterial()));
        part.ExtraMaterials().push_back(rim);
    }
    EXPECT_EQ(Shown(0, 0), "CC3333");
    EXPECT_EQ(Shown(1.15f, 0), "33CC33") << "the near part's rim lies over the far one";
    EXPECT_EQ(Shown(-1.15f, 0), "0000FF") << "no rim around the model";
    EXPECT_EQ(Shown(0, 1.15f), "0000FF") << "no rim around the model";
    EXPECT_EQ(Shown(2.15f, 0), "0000FF") << "no rim around the far part";
    EXPECT_EQ(Shown(-1.5f, 0), Shown(-4, 0)) << "the rim is too wide";
}

TEST_F(RenderTest, AModelOfGlassShowsOnlyItsNearestSurface) {
    // Two parts of one glass model lie one before the other over the middle; a second model stands apart.
    Load(R"(<Quad material="Unlit" color="#ccc" size="10" position="0 0 5"/>
            <Object name="House"><Model/>
              <Box color="#33c 0.35" size="3 2 1" position="-1.5 2 0"/>
              <Box color="#33c 0.35" size="3 2 1" position="0.5 2 1.5"/>
            </Object>
            <Box color="#33c 0.35" size="3 2 1" position="-1.5 -2 0"/>
            <Box color="#33c 0.35" size="3 2 1" position="0.5 -2 1.5"/>)");
    const std::string throughOne = Shown(-2.5f, 2);
    ASSERT_NE(throughOne, "CCCCCC");
    EXPECT_EQ(Shown(-0.5f, 2), throughOne) << "the model's hidden part adds to its glass";
    // Glass of things apart still lies one over the other.
    EXPECT_EQ(Shown(-2.5f, -2), throughOne);
    EXPECT_NE(Shown(-0.5f, -2), throughOne);
}

TEST_F(RenderTest, TheSunLightsWhatFacesItEvenInAMirroredModel) {
    Load(R"(<Atmosphere sunDirection="0 0 -1" sunColor="#f00" ambientColor="#003" bounceColor="#003"/>
            <Box size="2 2 0.1" position="-3 0 0"/>
            <Box size="2" scale="-1 1 1"/>
            <Box size="2" position="3 0 0" rotation="0 60 0"/>)");
    EXPECT_EQ(Shown(-3, 0), "FF0033");
    EXPECT_EQ(Shown(0, 0), "FF0033");
    EXPECT_EQ(Shown(2, 0), "930033");
}

TEST_F(RenderTest, OverridesChangeOneRendererAndLeaveItsTwin) {
    Load(
        R"(<Box name="A" size="2" color="#000" position="-2 0 0"/> <Box name="B" size="2" color="#000" position="2 0 0"/>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    Get("A").SetFlash(Color::White());
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "FFFFFF000000");
    Get("A").SetDissolve(1);
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "0000FF000000");

    for (const char* name : {"A", "B"})
        Get(name).SetMaterial(engine.Rendering().Library().FindMaterial("Flash"));
    Get("A").Overrides().SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "00FF00FFFFFF");
    Get("B").OwnMaterial().values.SetColor("_Color", {1, 0, 0, 1});
    Get("A").Overrides().Remove("_Color");
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "FFFFFFFF0000");
    Get<MeshRenderer>("B").ExtraMaterials().push_back(engine.Rendering().Library().fade);
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "FFFFFF000000");
}

TEST_F(RenderTest, ModelsWhoseOverridesWereEqualDrawApartOnceTheyDiffer) {
    Load(R"(<Object name="Left" position="-2 0 0"><Model/><Box name="A" size="2" material="Flash"/></Object>
            <Object name="Right" position="2 0 0"><Model/><Box name="B" size="2" material="Flash"/></Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    struct Step {
        Color a;
        Color b;
        const char* shown;
    };
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1};
    for (const Step& step : {Step{green, green, "00FF0000FF00"}, Step{red, green, "FF000000FF00"},
                             Step{red, red, "FF0000FF0000"}, Step{red, green, "FF000000FF00"}}) {
        Get("A").Overrides().SetColor("_Color", step.a);
        Get("B").Overrides().SetColor("_Color", step.b);
        EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), step.shown);
    }
}

TEST_F(RenderTest, MaterialsAndTexturesComeFromFiles) {
    Bitmap stripes(2, 1, {255, 0, 0, 255});
    stripes.At(1, 0) = {0, 0, 255, 255};
    engine.GetResources().Add("pictures/Stripes.png", stripes.ToPng());
    engine.GetResources().Add("materials/Striped.xml", R"(<Material shader="Unlit" keywords="TEXTURED">
                                                            <value name="_MainTex" texture="pictures/Stripes"/></Material>)");
    Load(
        R"(<Quad material="Striped" size="8 2 1"/> <SpriteRenderer texture="pictures/Stripes" size="8 2" position="0 3 0"/>)");
    EXPECT_EQ(Shown(-3, 0) + Shown(3, 0), "FF00000000FF");
    EXPECT_EQ(Shown(-3, 3) + Shown(3, 3), "FF00000000FF");
    EXPECT_THROW(Load(R"(<Box material="Missing"/>)"), SceneError);
}

TEST_F(RenderTest, AStaticBatchFollowsChangesToItsParts) {
    Load(R"(<Object position="1 0 0"><StaticBatch/>
              <Box name="A" material="Unlit" color="#f00" position="-3 0 0"/>
              <Sphere name="B" material="Unlit" color="#0f0" position="1 0 0"/>
            </Object>)");
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "FF000000FF00");
    EXPECT_EQ(Draw().drawCalls, 1);
    Get("A").SetColor({0, 0, 1, 1});
    Object("B").Destroy();
    EXPECT_EQ(Shown(-2, 0) + Shown(2, 0), "0000FF000000");
}

TEST_F(RenderTest, AModelFollowsChangesToPartsItHasDrawn) {
    Load(R"(<Object><Model/>
              <Box name="A" size="2" color="#000" position="-3 0 0"/>
              <Box name="B" size="2" color="#000" position="3 0 0"/>
            </Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    EXPECT_EQ(Shown(-3, 0) + Shown(3, 0), "000000000000");
    Get("A").SetFlash(Color::White());
    Object("B").SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Shown(-3, 0) + Shown(3, 0) + Shown(1, 0), "FFFFFF0000FF000000");
    Get<MeshRenderer>("A").SetMeshPlacement(Vec3(2), {2, 0, 0});
    Object("B").SetLayer(1);
    EXPECT_EQ(Shown(-3, 0) + Shown(-1, 0) + Shown(1, 0), "0000FFFFFFFF0000FF");
    Object("B").SetLayer(0);
    Get("B").SetEnabled(false);
    Get("A").SetColor(Color::Clear());
    EXPECT_EQ(Shown(-1, 0) + Shown(1, 0), "0000FF0000FF");
}

TEST_F(RenderTest, ModelsMadeAlikeShareTheirPartsAndEachChangesAlone) {
    Load(R"(<Template name="Twin"><Object><Model/>
              <Box name="Body" size="2" material="Unlit" color="#f00"/>
              <Object name="Arm" position="0 2 0"><Box size="1" material="Unlit" color="#0f0"/></Object>
            </Object></Template>
            <Use name="Left" template="@Twin" position="-2.5 -1 0"/> <Use name="Right" template="@Twin" position="2.5 -1 0"/>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    // Each twin's body, and where its arm is and where it goes.
    const auto shown = [&] {
        return Shown(-2.5f, -1) + Shown(-3, 1) + Shown(-2, 1) + Shown(2.5f, -1) + Shown(2, 1) + Shown(3, 1);
    };
    const auto part = [&](std::string_view twin, std::string_view name) -> SceneObject& {
        return *Object(twin).FindChild(name);
    };
    // One table of the parts' numbers and one of their setups.
    EXPECT_EQ(shown(), "FF000000FF000000FFFF000000FF000000FF");
    EXPECT_EQ(engine.Rendering().SharedParts().Count(), 2u);

    // New numbers for each, on setups that they still share.
    part("Left", "Body").RequireComponent<Renderer>().SetColor(Color::White());
    part("Right", "Arm").SetLocalPosition({1, 2, 0});
    EXPECT_EQ(shown(), "FFFFFF00FF000000FFFF00000000FF00FF00");
    EXPECT_EQ(engine.Rendering().SharedParts().Count(), 3u);

    // A setup of its own, drawn the other way, for one of them only.
    part("Right", "Body").RequireComponent<Renderer>().SetMaterial(engine.Rendering().Library().FindMaterial("Fade"));
    EXPECT_EQ(shown(), "FFFFFF00FF000000FFFF00000000FF00FF00");
    EXPECT_EQ(engine.Rendering().SharedParts().Count(), 4u);
    part("Right", "Body").RequireComponent<Renderer>().SetMaterial(engine.Rendering().Library().FindMaterial("Unlit"));

    part("Left", "Body").RequireComponent<Renderer>().SetColor({1, 0, 0, 1});
    part("Left", "Arm").SetLocalPosition({1, 2, 0});
    part("Right", "Arm").SetLocalPosition({0, 2, 0});
    EXPECT_EQ(shown(), "FF00000000FF00FF00FF000000FF000000FF");
}

TEST_F(RenderTest, AModelFollowsEveryObjectBetweenItAndItsParts) {
    Load(R"(<Object name="Root"><Model/>
              <Object name="Joint" position="-3 0 0">
                <Object name="Holder"><Box name="Part" size="2" material="Unlit" color="#f00"/></Object>
              </Object>
              <Object name="Other" position="3 0 0">
                <Object name="Cup"><Box size="2" material="Unlit" color="#0f0"/></Object>
              </Object>
            </Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    EXPECT_EQ(Shown(-3, 0) + Shown(3, 0), "FF000000FF00");
    // Each of these objects stood still until then.
    for (const float x : {-2.0f, 0.0f, -3.0f}) {
        Object("Joint").SetLocalPosition({x, 0, 0});
        EXPECT_EQ(Shown(x, 0), "FF0000") << x;
    }
    Object("Holder").SetLocalPosition({0, 3, 0});
    EXPECT_EQ(Shown(-3, 0) + Shown(-3, 3), "0000FFFF0000");
    Object("Cup").SetParent(&Object("Joint"));
    EXPECT_EQ(Shown(3, 0) + Shown(-3, 0), "0000FF00FF00");
    Object("Part").SetLocalScale(0.5f);
    EXPECT_EQ(Shown(-3, 3.8f) + Shown(-3, 3), "0000FFFF0000");
    Object("Root").SetLocalPosition({0, -4, 0});
    EXPECT_EQ(Shown(-3, 0) + Shown(-3, -4) + Shown(-3, -1), "0000FF00FF00FF0000");
}

TEST_F(RenderTest, APartThatItsJointCarriesOutOfAModelFollowsItsNewPlace) {
    Load(R"(<Object name="Root"><Model/>
              <Object name="Joint" position="-3 0 0">
                <Object name="Holder"><Box name="Part" size="2" material="Unlit" color="#f00"/></Object>
              </Object>
              <Object name="Inner" position="0 -3 0"><Model/></Object>
            </Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    EXPECT_EQ(Shown(-3, 0), "FF0000");
    // Having moved, the joint is the part's anchor, which the model reads rather than relies on.
    Object("Joint").SetLocalPosition({-2, 0, 0});
    EXPECT_EQ(Shown(-2, 0), "FF0000");
    // Into a model within this one, and then out of both.
    Object("Joint").SetParent(&Object("Inner"));
    Object("Holder").SetLocalPosition({0, 3, 0});
    EXPECT_EQ(Shown(-2, -3) + Shown(-2, 0), "0000FFFF0000");
    Object("Joint").SetParent(nullptr);
    Object("Holder").SetLocalPosition({0, -3, 0});
    EXPECT_EQ(Shown(-2, 0) + Shown(-2, -3), "0000FFFF0000");
    Object("Part").SetLayer(1);
    EXPECT_EQ(Shown(-2, 0) + Shown(-2, -3), "0000FF0000FF");
}

TEST_F(RenderTest, APartCarriedOutOfAModelStaysWhateverBecomesOfTheModel) {
    // Each befalls the model before it draws again.
    const std::vector<std::function<void(SceneObject&)>> fates{
        [](SceneObject& model) { model.Destroy(); },
        [](SceneObject& model) { model.RequireComponent<Model>().Remove(); },
        [](SceneObject& model) { model.SetLocalPosition({40, 0, 0}); },
    };
    std::string models;
    for (std::size_t i = 0; i < fates.size(); ++i)
        models += fmt::format(R"(<Object name="Model{}" position="0 {} 0"><Model/>
                                   <Object name="Joint{}" position="-3 0 0">
                                     <Object><Box size="2" material="Unlit" color="#f00"/></Object>
                                   </Object>
                                 </Object>)",
                              i, 3 * static_cast<int>(i) - 3, i);
    Load(models);
    EXPECT_EQ(Shown(-3, -3) + Shown(-3, 0) + Shown(-3, 3), "FF0000FF0000FF0000");
    for (std::size_t i = 0; i < fates.size(); ++i) {
        Object(fmt::format("Joint{}", i)).SetParent(nullptr, KeepPose::World);
        fates[i](Object(fmt::format("Model{}", i)));
    }
    EXPECT_EQ(Shown(-3, -3) + Shown(-3, 0) + Shown(-3, 3), "FF0000FF0000FF0000");
}

TEST_F(RenderTest, AModelLeftOutOfSightComesBackWhateverBringsItBack) {
    // Each model stands far outside the view, for several frames, and then one change brings it into sight.
    Load(R"(<Object name="Cart" position="40 0 0">
              <Object name="Seat"><Object name="Rider" position="0 3 0"><Model/>
                <Box size="2" material="Unlit" color="#f00"/></Object></Object>
            </Object>
            <Object name="Wagon" position="-40 0 0"/>
            <Object name="Tall" position="8 -3 0"><Model/><Box size="1" material="Unlit" color="#0f0"/></Object>
            <Object name="Flat" scale="0"><Model/><Box size="2" material="Unlit" color="#ff0"/></Object>
            <Object name="Hand" position="3 2 0"><Model/>
              <Object name="Gift"><Box size="1" material="Unlit" color="#f0f"/></Object></Object>
            <Object name="Far" position="60 0 0"><Model/><Box size="1" material="Unlit" color="#0ff"/></Object>
            <Object name="Stand" position="20 0 0"><Object name="Lamp" position="-2.5 0 0"><Model/>
              <Box size="0.5" material="Unlit" color="#fff"/></Object></Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    const auto settle = [&] {
        for (int frame = 0; frame < 3; ++frame)
            engine.RunFrame();
    };
    settle();
    EXPECT_EQ(Shown(0, 3) + Shown(0, 0) + Shown(3, -3), "0000FF0000FF0000FF");
    // Carried by the object above its parent.
    Object("Cart").SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Shown(0, 3), "FF0000");
    // Carried away by a new parent that has never moved before, and then by that parent.
    Object("Seat").SetParent(&Object("Wagon"));
    settle();
    EXPECT_EQ(Shown(0, 3), "0000FF");
    Object("Wagon").SetLocalPosition({-2, 0, 0});
    EXPECT_EQ(Shown(-2, 3), "FF0000");
    // Grown by a part that reaches into the view while the model stays where it was.
    const Ref<SceneObject> arm = engine.Scenes().CreateObject("Arm", &Object("Tall"));
    arm->SetLocalPosition({-5, 0, 0});
    arm->AddComponent<Shape>();
    EXPECT_NE(Shown(3, -3), "0000FF");
    // Scaled from nothing.
    Object("Flat").SetLocalScale(1);
    EXPECT_EQ(Shown(0, 0), "FFFF00");
    // Handed on, by a model that draws, to one that comes after it and reaches into the view by that alone.
    Object("Gift").SetParent(&Object("Far"), KeepPose::World);
    EXPECT_EQ(Shown(3, 2), "FF00FF");
    // Brought in and grown by a scale above it, where the model's own pose stays as it was.
    EXPECT_EQ(Shown(-1.5, 0), "0000FF");
    Object("Stand").SetLocalScale(8);
    EXPECT_EQ(Shown(-1.5, 0), "FFFFFF");
}

TEST_F(RenderTest, AModelThatMovesWithOrWithoutTheObjectsAboveItShowsWhereItsLastMovePutsIt) {
    // Each model hangs from a cart that moves too, right below it or with an object between that does not move.
    Load(R"(<Object name="Cart" position="40 0 0"><Object name="Rider" position="0 3 0"><Model/>
              <Box size="2" material="Unlit" color="#f00"/></Object></Object>
            <Object name="Wagon" position="-40 0 0"><Object name="Seat"><Object name="Driver" position="0 -3 0"><Model/>
              <Box size="2" material="Unlit" color="#0f0"/></Object></Object></Object>
            <Quad material="Unlit" color="#00f" size="10" position="0 0 5"/>)");
    for (int frame = 0; frame < 3; ++frame)
        engine.RunFrame();
    // Each look is one draw, which takes the moves since the last.
    const auto shows = [&](std::initializer_list<Vec2> places) {
        const Bitmap picture = engine.Screenshot();
        std::string colours;
        for (const Vec2& place : places)
            colours += ToColor(picture.At(static_cast<int>(50 + place.x * 10), static_cast<int>(50 + place.y * 10)))
                           .ToHexRgb();
        return colours;
    };
    // The carts move, out of sight still; then a rider moves into the view alone, in the draw after its cart's move.
    Object("Cart").SetLocalPosition({39, 0, 0});
    Object("Wagon").SetLocalPosition({-39, 0, 0});
    EXPECT_EQ(shows({{0, 3}, {0, -3}}), "0000FF0000FF");
    Object("Rider").SetLocalPosition({-39, 3, 0});
    EXPECT_EQ(shows({{0, 3}}), "FF0000");
    // The rider moves and then its cart, before one draw.
    Object("Rider").SetLocalPosition({-42, 3, 0});
    Object("Cart").SetLocalPosition({44, 0, 0});
    EXPECT_EQ(shows({{2, 3}, {-3, 3}}), "FF00000000FF");
    // The wagon and the driver move, but not the seat between them.
    Object("Driver").SetLocalPosition({-20, -3, 0});
    Object("Wagon").SetLocalPosition({18, 0, 0});
    EXPECT_EQ(shows({{-2, -3}}), "00FF00");
}

TEST_F(RenderTest, CullingByCellsDrawsWhatTestingEveryModelDraws) {
    // A crowd over more ground than the camera sees, shuffled about in every frame: models and the carts that carry
    // them move, change carts, vanish, shrink to nothing, pass a part on to one another, and more come.
    constexpr int carts = 4;
    constexpr int models = 40;
    std::string crowd;
    for (int cart = 0; cart < carts; ++cart)
        crowd += fmt::format(R"(<Object name="Cart{}" position="{} 0 {}"/>)", cart, cart * 20 - 30, cart * 10);
    const auto model = [](int index) {
        return fmt::format(R"(<Object name="M{0}" position="{1} 0 {2}"><Model/>
                                <Box size="{3}" material="Unlit" color="#{4:06x}"/>
                                <Object name="Arm{0}" position="1 1 0"><Box name="Part{0}" size="0.5"/></Object>
                              </Object>)",
                           index, index % 9 * 9 - 40, index / 9 * 15 - 20, 1 + index % 3, 0x102030 * (index % 7 + 1));
    };
    for (int index = 0; index < models; ++index)
        crowd += model(index);
    constexpr std::string_view camera = R"(<Camera name="Camera" position="0 15 -40" rotation="20 0 0" clear="Color"
                                                   background="#000"/>)";
    constexpr int frames = 90;
    const auto play = [&](bool cells) {
        engine.Rendering().SetCullsByCells(cells);
        engine.Scenes().UnloadAll();
        Load(crowd, camera);
        std::mt19937 random(7);
        const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
        const auto anywhere = [&] { return std::uniform_real_distribution(-90.0f, 90.0f)(random); };
        int added = models;
        // Per frame, the picture and then, for each model, whether it was out of sight.
        std::vector<std::pair<std::string, std::string>> seen;
        for (int frame = 0; frame < frames; ++frame) {
            for (int change = 0; change < 4; ++change) {
                SceneObject& someone = Object(fmt::format("M{}", pick(added)));
                SceneObject& cart = Object(fmt::format("Cart{}", pick(carts)));
                switch (pick(9)) {
                case 0: someone.SetLocalPosition({anywhere(), 0, anywhere()}); break;
                case 1: cart.SetLocalPosition({anywhere(), 0, anywhere()}); break;
                case 2: someone.SetParent(pick(3) ? &cart : nullptr, KeepPose::World); break;
                case 3: someone.SetLocalScale(someone.LocalScale().x > 0 ? 0.0f : 1.5f); break;
                case 4: someone.SetActive(!someone.IsActiveSelf()); break;
                case 5: Object(fmt::format("Arm{}", pick(added))).SetParent(&someone); break;
                case 6: Object(fmt::format("Arm{}", pick(added))).SetLocalPosition({anywhere() / 3, 1, 0}); break;
                case 7: Object("Camera").SetLocalEulerAngles({20, anywhere() * 2, 0}); break;
                default:
                    if (added < models + 10) {
                        Load(model(added++), "");
                        break;
                    }
                    Object("Camera").SetLocalPosition({anywhere() / 3, 15, anywhere() / 3});
                }
            }
            std::string picture = engine.Screenshot().ToPng();
            engine.RunFrame();
            std::string models;
            for (int index = 0; index < added; ++index)
                models += Get<Model>(fmt::format("M{}", index)).IsOutOfSight() ? '-' : '+';
            seen.emplace_back(std::move(picture), std::move(models));
        }
        return seen;
    };
    const auto everyModel = play(false);
    const auto byCells = play(true);
    for (int frame = 0; frame < frames; ++frame) {
        EXPECT_TRUE(byCells[frame].first == everyModel[frame].first) << frame;
        EXPECT_EQ(byCells[frame].second, everyModel[frame].second) << frame;
    }
    // Not all seen, nor all unseen.
    EXPECT_NE(everyModel.back().second.find('+'), std::string::npos);
    EXPECT_NE(everyModel.back().second.find('-'), std::string::npos);
}

TEST_F(RenderTest, WhereTheCullingSaysAModelStandsIsWhereItsMatrixPutsIt) {
    // Models on carts, shuffled about between draws and between looks, as the hero's sightline looks at a crowd in
    // the late update: after the movers are taken, each model that the culling can tell of is read from there and
    // compared with its own matrix. The looks keep the models' entries for a while, as the sightline does between
    // gatherings, while models go and come back and others take their entries.
    constexpr int carts = 3;
    constexpr int models = 24;
    std::string crowd;
    for (int cart = 0; cart < carts; ++cart)
        crowd += fmt::format(R"(<Object name="Cart{}" position="{} 0 0"><Object name="Seat{}"/></Object>)", cart,
                             cart * 10, cart);
    for (int index = 0; index < models; ++index)
        crowd += fmt::format(R"(<Object name="M{0}" position="{1} 0 {2}"><Model/><Box size="1"/>
                                  <Object name="Arm{0}" position="1 1 0"><Box size="0.5"/></Object></Object>)",
                             index, index % 6 * 5, index / 6 * 5);
    constexpr std::string_view camera =
        R"(<Camera name="Camera" position="10 15 -30" rotation="20 0 0" clear="Color" background="#000"/>)";
    Load(crowd, camera);
    GroupCulling& culling = engine.Rendering().Culling();
    const auto model = [&](int index) -> Model& { return Get<Model>(fmt::format("M{}", index)); };
    std::vector<GroupCulling::Watch> watches(models);
    // Until the culling uses an entry again, the looks may skip the watches' sequences.
    std::uint64_t reusesAtWatch = 0;
    const auto watchAll = [&] {
        for (int index = 0; index < models; ++index)
            watches[index] = culling.WatchOf(model(index));
        reusesAtWatch = culling.Reuses();
    };
    watchAll();
    std::mt19937 random(11);
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    const auto anywhere = [&] { return std::uniform_real_distribution(-20.0f, 20.0f)(random); };
    int known = 0, unknown = 0, unreusedLooks = 0, unchanged = 0;
    // What each look found of each model, through which watch, after which mark: whatever tells another answer since,
    // the culling must tell as a change, or what keeps the answers would keep a stale one.
    struct Found {
        GroupCulling::Watch watch;
        std::optional<Vec4> whereabouts;
        std::uint32_t mark = 0;
    };
    std::vector<std::optional<Found>> found(models);
    const auto same = [](const std::optional<Vec4>& a, const std::optional<Vec4>& b) {
        return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(Vec4)) == 0);
    };
    for (int step = 0; step < 600; ++step) {
        SceneObject& someone = Object(fmt::format("M{}", pick(models)));
        SceneObject& seat = Object(fmt::format("Seat{}", pick(carts)));
        switch (pick(12)) {
        case 0: someone.SetLocalPosition({anywhere(), 0, anywhere()}); break;
        case 1: Object(fmt::format("Cart{}", pick(carts))).SetLocalPosition({anywhere(), 0, anywhere()}); break;
        case 2: seat.SetLocalEulerAngles({0, anywhere() * 9, 0}); break;
        case 3: someone.SetParent(pick(2) ? &seat : nullptr, KeepPose::Local); break;
        case 4: seat.SetLocalScale(pick(4) ? 1.0f + pick(3) : 0.0f); break;
        case 5: someone.SetActive(!someone.IsActiveSelf()); break;
        case 6: {
            // Another model may take the entry of one that goes.
            Model& group = someone.RequireComponent<Model>();
            group.SetEnabled(!group.IsEnabled());
            break;
        }
        // A move below a model leaves its own matrix as it is, but not always its parts.
        case 7: Object(fmt::format("Arm{}", pick(models))).SetLocalPosition({anywhere(), 1, 0}); break;
        case 8: Draw(); break;
        case 9: watchAll(); break;
        case 10: {
            // Moves taken elsewhere are moves that the culling does not follow.
            std::vector<Ref<SceneObject>> taken;
            engine.Scenes().TakeMovers(taken);
            break;
        }
        default: break;
        }
        if (pick(3))
            continue;
        culling.TakeMovers();
        const bool unreused = culling.Reuses() == reusesAtWatch;
        unreusedLooks += unreused ? 1 : 0;
        const std::uint32_t mark = culling.Mark();
        for (int index = 0; index < models; ++index) {
            const Vec4* const whereabouts = culling.Whereabouts(watches[index]);
            const std::optional<Vec4> now = whereabouts ? std::optional(*whereabouts) : std::nullopt;
            if (std::optional<Found>& before = found[index]; before && before->watch.entry == watches[index].entry &&
                                                             before->watch.sequence == watches[index].sequence) {
                const bool changed = culling.ChangedSince(watches[index], before->mark);
                EXPECT_TRUE(changed || same(before->whereabouts, now)) << "step " << step << ", M" << index;
                unchanged += changed ? 0 : 1;
            }
            found[index] = Found{watches[index], now, mark};
            if (unreused)
                EXPECT_EQ(culling.WhereaboutsUnreused(watches[index]), whereabouts)
                    << "step " << step << ", M" << index;
            if (!whereabouts) {
                ++unknown;
                continue;
            }
            ++known;
            const BoundingSphere pose =
                BoundingSphere{{}, 1}.Transformed(Object(fmt::format("M{}", index)).WorldMatrix());
            EXPECT_EQ(*whereabouts, Vec4(pose.center, pose.radius)) << "step " << step << ", M" << index;
        }
    }
    // Most looks find the models where the culling keeps them, and some cannot; some come while no entry was used
    // again since the watches were taken, and others after.
    EXPECT_GT(known, 40 * models);
    EXPECT_GT(unknown, models);
    EXPECT_GT(unreusedLooks, 10);
    EXPECT_GT(culling.Reuses(), 10u);
    // Many looks come after moves that left a model where it was, or before any.
    EXPECT_GT(unchanged, 20 * models);
}

TEST_F(RenderWithoutPixelsTest, AShapesBoundsFollowEveryChangeToItsMeshItsPlacementAndTheObjectsAboveIt) {
    // Shapes at several depths below carts and models, some mirrored, changed at random between reads of their
    // bounds: each read gives what the mesh's sphere, carried by the shape's matrix now, gives. Their bounds are first
    // asked before they have loaded their meshes, which must not stay in the answers once they have.
    constexpr int carts = 2;
    constexpr int things = 8;
    std::string scene;
    for (int cart = 0; cart < carts; ++cart)
        scene += fmt::format(R"(<Object name="Cart{0}" position="{0} 0 0"><Object name="Seat{0}"/></Object>)", cart);
    for (int index = 0; index < things; ++index)
        scene += fmt::format(R"(<Object name="T{0}" position="{0} 0 {0}"{1}>
                                  <BoundsGlance/><Box name="Body{0}" size="1 2 1"/>
                                  <Object name="Arm{0}" position="1 1 0"><Sphere name="Hand{0}"/></Object></Object>)",
                             index, index % 2 ? "><Model/" : "");
    Load(scene);
    std::vector<MeshRenderer*> shapes;
    for (int index = 0; index < things; ++index) {
        shapes.push_back(&Get<MeshRenderer>(fmt::format("Body{}", index)));
        shapes.push_back(&Get<MeshRenderer>(fmt::format("Hand{}", index)));
    }
    const MeshPtr meshes[] = {shapes[0]->GetMesh(), shapes[1]->GetMesh(), nullptr};
    std::mt19937 random(5);
    const auto pick = [&](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    const auto anywhere = [&] { return std::uniform_real_distribution(-4.0f, 4.0f)(random); };
    const auto object = [&](std::string_view kind, int count) -> SceneObject& {
        return Object(fmt::format("{}{}", kind, pick(count)));
    };
    const auto bits = [](const BoundingSphere& sphere) {
        std::array<std::uint32_t, 4> numbers;
        static_assert(sizeof(numbers) == sizeof(sphere));
        std::memcpy(numbers.data(), &sphere, sizeof(numbers));
        return numbers;
    };
    const auto expectKnown = [&](std::string_view when) {
        for (const MeshRenderer* const each : shapes) {
            const BoundingSphere expected =
                each->GetMesh() ? each->GetMesh()->Bounds().Transformed(each->MeshToWorld()) : BoundingSphere{};
            const std::optional<BoundingSphere> bounds = each->WorldBounds();
            ASSERT_TRUE(bounds);
            // Bit for bit: culling and the sightline compare these against the same numbers each frame.
            ASSERT_EQ(bits(*bounds), bits(expected)) << when << ", " << each->Name();
        }
    };
    expectKnown("as loaded");
    if (HasFatalFailure())
        return;
    int changed = 0;
    for (int step = 0; step < 2000; ++step) {
        MeshRenderer& shape = *shapes[pick(static_cast<int>(shapes.size()))];
        switch (pick(12)) {
        case 0: object("T", things).SetLocalPosition({anywhere(), 0, anywhere()}); break;
        case 1: object("Cart", carts).SetLocalPosition({anywhere(), 0, anywhere()}); break;
        case 2: object("Seat", carts).SetLocalEulerAngles({0, anywhere() * 20, anywhere() * 5}); break;
        // Mirrored, or scaled to nothing.
        case 3:
            object("Seat", carts).SetLocalScale(Vec3(pick(2) ? -1.0f : 1.0f, 1, 1) * (pick(4) ? 1.5f : 0.0f));
            break;
        case 4: object("Arm", things).SetLocalPosition({anywhere(), 1, 0}); break;
        case 5: {
            SceneObject& thing = object("T", things);
            thing.SetParent(pick(2) ? &object("Seat", carts) : nullptr, KeepPose::Local);
            break;
        }
        case 6: {
            // Picked one after the other, and the kind with its own count, so that every pick names an object.
            SceneObject& arm = object("Arm", things);
            const bool onASeat = pick(2);
            arm.SetParent(&object(onASeat ? "Seat" : "T", onASeat ? carts : things));
            break;
        }
        case 7: shape.SetMeshPlacement(Vec3(0.5f + static_cast<float>(pick(3))), {anywhere(), 0, 0}); break;
        case 8: shape.SetMesh(meshes[pick(3)]); break;
        case 9: Draw(); break;
        default: break;
        }
        if (pick(2))
            continue;
        expectKnown(fmt::format("step {}", step));
        if (HasFatalFailure())
            return;
        ++changed;
    }
    EXPECT_GT(changed, 500);
}

TEST_F(RenderTest, AModelThatAnotherBringsIntoViewAsItIsDrawnShowsAtOnce) {
    // Woken with the first model, as an animator is, a sleeper carries the second from above the view into it:
    // the second comes later in the pass, which must test it where it now is.
    struct Carrier final : ModelSleeper {
        SceneObject* carried = nullptr;
        void Wake() override { carried->SetLocalPosition({3, 0, 0}); }
    };
    Load(R"(<Object name="First" position="1 0 0"><Model/><Box size="1" material="Unlit" color="#f00"/></Object>
            <Object name="Second" position="3 9 0"><Model/><Box size="1" material="Unlit" color="#0f0"/></Object>)");
    for (int frame = 0; frame < 3; ++frame)
        engine.RunFrame();
    EXPECT_EQ(Shown(1, 0) + Shown(3, 0), "FF0000000000");
    Carrier carrier;
    carrier.carried = &Object("Second");
    Get<Model>("First").AddSleeper(carrier, false);
    const Bitmap picture = engine.Screenshot();
    EXPECT_EQ(picture.At(60, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(80, 50), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderTest, AModelBroughtIntoViewByOneThatGoesAsItIsDrawnShowsAtOnceIfItComesLater) {
    // As above, but the model being drawn also goes while it is drawn, and another may come back at once and take
    // what the culling kept for it: the pass still goes on from where the one that went stood in the order. One that
    // came before it in the pass was tested before the move, and shows from the next draw.
    struct Carrier final : ModelSleeper {
        Model* goes = nullptr;
        Model* comes = nullptr;
        SceneObject* carried = nullptr;
        void Wake() override {
            goes->SetEnabled(false);
            if (comes)
                comes->SetEnabled(true);
            carried->SetLocalPosition({3, 0, 0});
        }
    };
    const struct {
        const char* name;
        bool carriedFirst;
        bool anotherComes;
        const char* atOnce;
    } cases[] = {
        {"the carried one comes later", false, false, "00FF00"},
        {"another takes the place of the one that went", false, true, "00FF00"},
        {"the carried one came before", true, false, "000000"},
        {"it came before, and another comes", true, true, "000000"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        engine.Scenes().UnloadAll();
        const std::string first = R"(<Object name="First" position="1 0 0"><Model/>
                                       <Box size="1" material="Unlit" color="#f00"/></Object>)";
        const std::string second = R"(<Object name="Second" position="3 9 0"><Model/>
                                        <Box size="1" material="Unlit" color="#0f0"/></Object>)";
        Load(
            (test.carriedFirst ? second + first : first + second) +
            R"(<Object name="Spare" position="-3 0 0"><Model/><Box size="1" material="Unlit" color="#00f"/></Object>)");
        Get<Model>("Spare").SetEnabled(false);
        for (int frame = 0; frame < 3; ++frame)
            engine.RunFrame();
        EXPECT_EQ(Shown(1, 0) + Shown(3, 0), "FF0000000000");
        Carrier carrier;
        carrier.goes = &Get<Model>("First");
        carrier.comes = test.anotherComes ? &Get<Model>("Spare") : nullptr;
        carrier.carried = &Object("Second");
        Get<Model>("First").AddSleeper(carrier, false);
        const Bitmap picture = engine.Screenshot();
        EXPECT_EQ(ToColor(picture.At(80, 50)).ToHexRgb(), test.atOnce);
        EXPECT_EQ(Shown(1, 0) + Shown(3, 0), "00000000FF00");
    }
}

TEST_F(RenderTest, ACameraDrawsIntoATextureWithAClearBackground) {
    Load(R"(<Camera name="Portrait" position="0 0 -5" layerMask="3" clear="Color" textureSize="20 40"/>
            <Box layer="3" material="Unlit" color="#f00" position="0 1 0"/>)");
    EXPECT_EQ(Shown(0, 1), "000000");
    const Bitmap picture = engine.Rendering().Device().ReadBack(*Get<Camera>("Portrait").Target());
    EXPECT_EQ(picture.At(10, 30), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(10, 10), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(Camera::Main(engine.Scenes()), &Get<Camera>("Camera"));
}

TEST_F(RenderTest, ScreenPointsAndRaysAgreeWithThePixels) {
    Load(R"(<Sphere material="Unlit" color="#f00" position="3 1 2"/>)",
         R"(<Camera name="Camera" position="-1 8 -9" rotation="35 10 5" orthographicSize="7"/>)");
    Camera& camera = Get<Camera>("Camera");
    const Vec3 center(3, 1, 2);
    // A slid lens raises the picture and the points alike.
    for (const auto& [orthographic, shift] : {std::pair{false, 0.0f}, {true, 0.0f}, {false, 0.3f}, {true, 0.3f}}) {
        SCOPED_TRACE(fmt::format("orthographic {}, lens shift {}", orthographic, shift));
        camera.SetOrthographic(orthographic);
        camera.SetLensShift(shift);
        const Vec3 screen = camera.WorldToScreenPoint(center);
        EXPECT_EQ(engine.Screenshot().At(static_cast<int>(screen.x), static_cast<int>(screen.y)),
                  (Color32{255, 0, 0, 255}));
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(glm::distance(ray.PointAt(glm::distance(ray.origin, center)), center), 0, 1e-3);
        EXPECT_NEAR(camera.WorldToViewportPoint(camera.Object().TransformPoint({0, 0, 4})).y, 0.5f + shift, 1e-5f);
    }
}

TEST_F(RenderWithoutPixelsTest, ViewportPointsFollowTheCameraAsItsRigTurnsAndMoves) {
    Load("", R"(<Object name="Rig"><Camera name="Camera" position="0 1 0"/></Object>)");
    const Camera& camera = Get<Camera>("Camera");
    SceneObject& rig = Object("Rig");
    // Straight ahead of the camera, wherever it is: the middle of the view.
    const auto ahead = [&] { return camera.Object().TransformPoint({0, 0, 5}); };
    for (const auto& [turn, place] : {std::pair{Vec3(0), Vec3(0)},
                                      {Vec3(0, 90, 0), Vec3(0)},
                                      {Vec3(20, 90, 0), Vec3(0)},
                                      {Vec3(20, 90, 0), Vec3(4, 0, -2)}}) {
        rig.SetLocalEulerAngles(turn);
        rig.SetLocalPosition(place);
        const Vec3 point = camera.WorldToViewportPoint(ahead());
        EXPECT_NEAR(point.x, 0.5f, 1e-5f) << turn.x << " " << turn.y;
        EXPECT_NEAR(point.y, 0.5f, 1e-5f) << turn.x << " " << turn.y;
        EXPECT_NEAR(point.z, 5, 1e-4f);
    }
}

TEST_F(RenderTest, LinesTrailsAndDebugLinesAppearWhereTheyRun) {
    Load(R"(<LineRenderer positions="-4 4 0, 4 4 0, 4 0 0" width="0.6" color="#f00"/>
            <TrailRenderer name="Trail" position="-4 -4 0" width="2" time="1" color="#0f0" endColor="#0f0"/>)");
    engine.RunFrame();
    Object("Trail").SetPosition({4, -4, 0});
    engine.RunFrame();
    engine.Rendering().GetDebugLines().AddLine({-4, 0, 0}, {2, 0, 0}, {0, 0, 1, 1});
    EXPECT_EQ(Shown(0, 4) + Shown(4, 2) + Shown(0, -4) + Shown(0, 0), "FF0000FF000000FF000000FF");
    engine.RunFor(1.1);
    EXPECT_EQ(Shown(0, -4) + Shown(0, 0), "000000000000");
}

TEST_F(RenderTest, TheShowcaseDrawsWithinBudget) {
    engine.GetResources().Add("scenes/Showcase.xml",
                              ReadFile(TOLVARIS_SOURCE_DIR "/tests/engine/fixtures/Showcase.xml"));
    engine.Scenes().Load("Showcase");
    engine.RunFor(0.5);
    const DrawStats stats = Draw();
    EXPECT_GT(stats.triangles, 3000u);
    EXPECT_LT(stats.triangles, 30000u);
    EXPECT_LT(stats.drawCalls, 50);
}

TEST_F(RenderWithoutPixelsTest, ModelsShareDrawCallsAndAreCulledWhole) {
    std::string crowd =
        R"(<Template name="Man"><Object><Model/><Box/><Box offset="0 1 0" color="red"/><Cone/></Object></Template>
                           <Object name="Far" position="50 0 0"><Model/><Box name="Arm"/></Object>)";
    for (int i = 0; i < 20; ++i)
        crowd += fmt::format(R"(<Use template="@Man" position="{} 0 {}"/>)", i % 2 * 100, i);
    Load(crowd);
    EXPECT_EQ(Draw().drawCalls, 2);
    EXPECT_EQ(Draw().triangles, 10 * 36u);

    Object("Arm").SetParent(nullptr);
    EXPECT_EQ(Draw().triangles, 10 * 36u + 12);
}

TEST_F(RenderWithoutPixelsTest, AModelOutOfViewStaysOutOfEveryPassAsThePassesCountRound) {
    // One model out of sight above the view, in a cell that the view sees, and one out beside it in a cell of its own:
    // each was gathered once, in view, and then is never gathered again however often the count of passes goes
    // round, while the one in view is gathered in each.
    Load(R"(<Object name="Here"><Model/><Box/></Object>
            <Object name="Above" position="2 0 0"><Model/><Box/></Object>
            <Object name="Aside" position="-2 0 0"><Model/><Box/></Object>)");
    Draw();
    Object("Above").SetLocalPosition({2, 40, 0});
    Object("Aside").SetLocalPosition({-60, 0, 0});
    Draw();
    Draw();
    GroupCulling& culling = engine.Rendering().Culling();
    const CameraView view = Get<Camera>("Camera").View(1000);
    const std::vector<RenderGroup*> here{&Get<Model>("Here")};
    std::vector<RenderGroup*> gathered;
    for (int pass = 0; pass < 600; ++pass) {
        culling.Gather(view, engine.Scenes().Clock().FrameCount(), gathered);
        culling.EndPass();
        ASSERT_EQ(gathered, here) << "pass " << pass;
    }
}

TEST_F(RenderWithoutPixelsTest, RenderersShareACallExactlyWhenTheirOverridesAreEqual) {
    // Pairs of renderers whose overrides are equal but their own; more kinds than a pass's first table of keys holds.
    constexpr int kinds = 50;
    std::string boxes;
    for (int i = 0; i < 2 * kinds; ++i)
        boxes += fmt::format(R"(<Box name="B{}" position="{} {} 0" size="0.1"/>)", i, i % 10 - 4.5f, i / 10 - 4.5f);
    Load(boxes);
    const auto tint = [&](int box, int kind) {
        Get(fmt::format("B{}", box)).Overrides().SetColor("_Tint", {kind / 255.0f, 0, 0, 1});
    };
    for (int i = 0; i < 2 * kinds; ++i)
        tint(i, i % kinds);
    EXPECT_EQ(Draw().drawCalls, kinds);
    EXPECT_EQ(Draw().drawCalls, kinds);
    tint(0, 1);
    tint(kinds, 1);
    EXPECT_EQ(Draw().drawCalls, kinds - 1);
    tint(1, kinds);
    EXPECT_EQ(Draw().drawCalls, kinds);
}

TEST_F(RenderWithoutPixelsTest, AScatterKeepsToItsGroundAndOffTheRoad) {
    Load(
        R"(<Scatter name="Wood" ground="@Land" avoid="@Road" spacing="2" margin="1" clearings="110 10 4"><Box/></Scatter>
            <Ground name="Land" position="100 0 0" size="40" hills="-10 0 8 3"/>
            <Ribbon name="Road" position="100 0 0" points="0 -30, 0 30" width="4"/>)");
    const auto& copies = Get<Scatter>("Wood").Copies();
    EXPECT_GT(copies.size(), 200u);
    for (const Scatter::Copy& copy : copies) {
        const Vec3 place = copy.matrix[3];
        EXPECT_GE(std::abs(place.x - 100), 3);
        EXPECT_LE(std::max(std::abs(place.x - 100), std::abs(place.z)), 19);
        EXPECT_GE(glm::distance(place, Vec3(110, 0, 10)), 4);
        EXPECT_EQ(place.y > 0, glm::distance(Vec2(place.x, place.z), Vec2(90, 0)) < 8);
    }
}

TEST_F(RenderWithoutPixelsTest, TheShapeRosterHoldsEveryShapeAndScatterUntilItIsDestroyed) {
    engine.GetResources().Add("templates/Post.xml", R"(<Object><Box/><Cylinder/></Object>)");
    Load(R"(<Object name="Fence"><Box/><Object name="Gate" active="false"><Sphere/></Object></Object>
            <Scatter name="Wood" size="6 6"><Box/></Scatter>)");
    const auto matches = [&] {
        std::vector<Shape*> listed(engine.Scenes().System<ShapeRoster>().shapes.Items().begin(),
                                   engine.Scenes().System<ShapeRoster>().shapes.Items().end());
        std::vector<Shape*> found;
        for (const Ref<Shape>& shape : engine.Scenes().FindAll<Shape>(Inactive::Include))
            found.push_back(shape.Get());
        std::ranges::sort(listed);
        std::ranges::sort(found);
        const auto& scatters = engine.Scenes().System<ShapeRoster>().scatters.Items();
        const auto allScatters = engine.Scenes().FindAll<Scatter>(Inactive::Include);
        return listed == found && scatters.size() == allScatters.size() &&
               std::ranges::all_of(allScatters, [&](const Ref<Scatter>& scatter) {
                   return std::ranges::find(scatters, scatter.Get()) != scatters.end();
               });
    };
    // The scatter's own box is switched off, and a shape that is switched off is listed too.
    EXPECT_EQ(engine.Scenes().System<ShapeRoster>().shapes.Items().size(), 3u);
    EXPECT_TRUE(matches());

    // Copies made from one template each have a place of their own.
    const AnyTemplate post = engine.Scenes().GetAssets().LoadAnyTemplate("Post");
    const Ref<SceneObject> posts[] = {engine.Scenes().InstantiateObject(post, &Object("Fence")),
                                      engine.Scenes().InstantiateObject(post, &Object("Fence"))};
    EXPECT_EQ(engine.Scenes().System<ShapeRoster>().shapes.Items().size(), 7u);
    EXPECT_TRUE(matches());

    posts[0]->Destroy();
    Object("Gate").Destroy();
    Object("Wood").Destroy();
    EXPECT_EQ(engine.Scenes().System<ShapeRoster>().shapes.Items().size(), 3u);
    EXPECT_TRUE(engine.Scenes().System<ShapeRoster>().scatters.Items().empty());
    EXPECT_TRUE(matches());
    Object("Fence").GetComponentInChildren<Shape>()->Remove();
    EXPECT_EQ(engine.Scenes().System<ShapeRoster>().shapes.Items().size(), 2u);
    EXPECT_TRUE(matches());
}

TEST_F(RenderWithoutPixelsTest, ASurfaceMakesItsTrianglesAgainForWhatCollidesOrMergesThem) {
    Load(R"(<Ground name="Hill" size="20" hills="0 0 8 2" color="#f00"><MeshCollider/></Ground>
            <Object name="Batch"><StaticBatch/><Ribbon points="0 -5, 0 5" color="#0f0"/></Object>)");
    const RaycastHit hit = engine.Scenes().System<Physics>().Raycast({{0, 50, 0}, -Axis::up}).value();
    EXPECT_EQ(hit.collider->Name(), "Hill");
    EXPECT_GT(hit.point.y, 1);
    const MeshData& hill = Get<MeshRenderer>("Hill").GetMesh()->Data();
    // Mottled, but from the authored red and not from the white that tints it now.
    EXPECT_GT(hill.vertices.front().color.r, 200);
    EXPECT_EQ(hill.vertices.front().color.g, 0);
    EXPECT_EQ(Get("Hill").GetColor(), Color::White());
    EXPECT_GT(Draw().triangles, hill.indices.size() / 3);
}

TEST_F(RenderWithoutPixelsTest, AScatterThinsOutTowardsItsDrawDistance) {
    constexpr float drawDistance = 30;
    Load(
        R"(<Scatter name="Detail" size="8 60" position="0 0 30" spacing="1" drawDistance="30"><Box size="0.2"/></Scatter>)");
    std::size_t surely = 0;
    std::size_t perhaps = 0;
    for (const Scatter::Copy& copy : Get<Scatter>("Detail").Copies()) {
        const float distance = glm::distance(copy.bounds.center, Vec3(0, 0, -10)) - copy.bounds.radius;
        surely += distance <= 0.6f * drawDistance;
        perhaps += distance <= drawDistance;
    }
    ASSERT_GT(surely, 20u);
    const std::size_t drawn = Draw().triangles / 12;
    EXPECT_GT(drawn, surely);
    EXPECT_LT(drawn, perhaps);
}

TEST_F(RenderWithoutPixelsTest, AStrewnCopyLeftOutTakesItsShadowAlong) {
    // Each copy is a solid tree with a see-through shadow under it.
    Load(R"(<Scatter name="Wood" size="6 6" spacing="2">
              <Object><Box size="0.5"/><Quad material="Fade" color="#000 0.4" size="1" position="0 -0.3 0"/></Object>
            </Scatter>)");
    Scatter& wood = Get<Scatter>("Wood");
    const std::size_t copies = wood.Copies().size();
    ASSERT_GT(copies, 2u);
    const std::size_t all = Draw().triangles;
    ASSERT_GT(all, 0u);
    const std::size_t perCopy = all / copies;

    std::vector<std::size_t> rest;
    for (std::size_t i = 1; i < copies; ++i)
        rest.push_back(i);
    wood.SetSeeThrough({}, 1, rest);
    EXPECT_EQ(Draw().triangles, perCopy) << "the shadows of those left out are drawn";
    rest.push_back(0);
    wood.SetSeeThrough({}, 1, rest);
    EXPECT_EQ(Draw().triangles, 0u);
}

TEST_F(RenderWithoutPixelsTest, AnEffectEmitsAtItsRateAndThenRemovesItself) {
    Load(R"(<ParticleSystem name="Puff" burst="5" rate="20" duration="0.5" lifetime="1" destroyWhenDone="true"/>)");
    const Ref<ParticleSystem> puff = &Get<ParticleSystem>("Puff");
    engine.RunFor(0.8);
    EXPECT_NEAR(puff->ParticleCount(), 15, 1);
    engine.RunFor(0.8);
    EXPECT_TRUE(puff->IsDestroyed());
}

} // namespace
} // namespace tolvaris
