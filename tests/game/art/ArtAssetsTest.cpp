/*
 * Checks the shared art data on an offscreen engine: item visuals, gradient packs, the global
 * graphics manager and the lookup tables. Expected values come from small assets made in the test,
 * from pixels read back from the graphics device, or from a second lookup that must agree. Many
 * inputs lie just outside a table or an enumeration, to pin down the fallback as well as the
 * ordinary answer.
 */
#include "ArtFixture.h"
#include "core/Log.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/CommonLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/lookups/ItemImageLookup.h"

namespace tolvaris {
namespace {

using ArtAssets = ArtFixture;

TEST_F(ArtAssets, ACollectionWithARepeatedNameFailsEveryLookup) {
    // "A" is repeated, but the lookups below ask for "B", which is unique: one repeated name
    // spoils the whole collection.
    engine.GetResources().Add("data/Twins.xml",
                              R"(<Items><item assetName="A"/><item assetName="B"/><item assetName="A"/></Items>)");
    std::vector<std::string> errors;
    const Subscription listening = Log::Listen([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Error)
            errors.push_back(entry.message);
    });
    EXPECT_THROW(Load<ItemVisualsCollection>("data/Twins")->Get("B"), ArgumentError);
    // The second lookup must fail and log just as the first did, hence two equal messages. A
    // collection that kept a half-built index after the first failure would answer here.
    EXPECT_THROW(Load<ItemVisualsCollection>("data/Twins")->Get("B"), ArgumentError);
    EXPECT_THAT(errors, testing::ElementsAre("Error for Twins: A", "Error for Twins: A"));
}

TEST_F(ArtAssets, APackFallsBackOnItsParentAndIsRemadeWhenItsSizeChanges) {
    const auto parent = std::make_shared<GradientPack>();
    // Only the last of the 300 entries is set; the others stay null.
    parent->gradientObjects.resize(300);
    parent->gradientObjects[299] =
        std::make_shared<GradientObject>(GradientObject{{}, Gradient::Parse("0: #000000; 1: #c80000").value()});
    GradientPack pack;
    // Baked at size 4 before it has a parent, so the later bake has an older array to replace.
    GradientBaker::BakePack(pack, 4);
    pack.parent = parent;
    // Three ways to find nothing: a negative index, an entry that is null in the parent, and one
    // past the parent's end.
    EXPECT_FALSE(pack.GetGradient(-1) || pack.GetGradient(5) || pack.GetGradient(300));

    GradientBaker::BakePack(pack, 2);
    const Bitmap layer = engine.Rendering().Device().ReadBack(*pack.bakedArray, 299);
    // The gradient runs from red 0 to red 200 (0xc8). Two texels sampled at their centres, 0.25
    // and 0.75, give 50 and 150. Finding them in layer 299 shows that the parent's entry was baked
    // under its own index.
    EXPECT_THAT(layer.pixels, testing::ElementsAre(Color32{50, 0, 0, 255}, Color32{150, 0, 0, 255}));
}

TEST_F(ArtAssets, TheGraphicsManagerPublishesTheDefaultPackAndKeepsPathsWithoutAnOverride) {
    const auto manager = scenes.Instantiate(scenes.GetAssets().LoadTemplate<GlobalGraphicsManager>("GlobalGraphics"));
    ZoneMaterialOverride zone{.textureWorldAreaMax = {40, 50}, .pathGradientTextureSize = 4};
    zone.pathAttributes = {.defaultPathTexture = Texture::Solid({60, 60, 60}),
                           .defaultPathNormalMap = Texture::Solid({128, 128, 255}),
                           .path1Texture = Texture::Solid({200, 200, 200})};
    zone.Bake(engine.Rendering());
    manager->SetPaths(&zone);
    // Clearing the override must leave the zone's area and textures published, which the checks
    // below rely on.
    manager->SetPaths(nullptr);
    manager->SetGradientPack(nullptr);
    engine.RunFrame();

    const ShaderValues& globals = engine.Rendering().Globals();
    EXPECT_EQ(globals.GetTexture("_GradientTextureArray")->name, "Default");
    EXPECT_EQ(globals.GetVector("_GlobalMinMaxArea"), Vec4(0, 0, 40, 50));
    GraphicsDevice& device = engine.Rendering().Device();
    // Red holds the default path's 60 and green the 200 of path1. Blue and alpha, for which no
    // texture was given, show the default's 60.
    EXPECT_EQ(device.ReadBack(*globals.GetTexture("_GlobalPathGradientTextures")).At(1, 1), (Color32{60, 200, 60, 60}));
    // Only a default normal map was given, and layer 3 shows its blue of 255.
    EXPECT_EQ(device.ReadBack(*globals.GetTexture("_GlobalPathNormals"), 3).At(0, 0).b, 255);
}

TEST_F(ArtAssets, LookupsCoverTheirEnumerationsAndFallBackBeyondThem) {
    const auto colors = Load<ColorLookup>("data/Colors");
    // Beside the steps around level 10, the ends of the int range are tried, because INT32_MIN -
    // 10 does not fit in an int.
    for (const auto& [other, level] : {std::pair(INT32_MIN, ColorLevel::Easy),
                                       {9, ColorLevel::Easy},
                                       {10, ColorLevel::Normal},
                                       {12, ColorLevel::MediumHard},
                                       {INT32_MAX, ColorLevel::VeryHard}})
        EXPECT_EQ(colors->GetColorByLevelDifference(10, other), colors->GetLevelColor(level)) << other;
    // Shows that white is not the answer for every rarity, so the white below is a real fallback.
    EXPECT_NE(colors->GetRarityBackgroundColor(Rarity::Legendary), Color::White());
    EXPECT_EQ(colors->GetRarityColor(static_cast<Rarity>(8)), Color::White());
    EXPECT_EQ(colors->GetStateColor(static_cast<ColorState>(9)), colors->GetStateColor(ColorState::Active));

    const auto images = Load<ItemImageLookup>("data/ItemImages");
    EXPECT_EQ(images->GetSlotImage(ItemSlot::Familiar), LoadItemIcon(scenes, "Wisp"));
    EXPECT_EQ(images->GetRarityImage(static_cast<Rarity>(-1)), images->GetRarityImage(Rarity::None));
    const auto common = Load<CommonLookup>("data/CommonLookup");
    EXPECT_EQ(common->GetCurrencyIcon("Gold"), common->GetCurrencyIcon("shells"));
    EXPECT_EQ(common->GetCurrencyIcon("gold"), LoadNamedIcon(scenes, "Icons/Gold"));
    // Two empty icons would compare equal as well, so the icon must also have a texture.
    EXPECT_TRUE(common->GetCurrencyIcon("gold").GetTexture());
}

} // namespace
} // namespace tolvaris
