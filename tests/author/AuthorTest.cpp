/*
 * Tests the author tool end to end: the fixture passes argument lists to RunAuthor, then checks
 * the status, the captured text and the files written. Status 0 means success, 1 that the input
 * was read but has findings, and 2 that arguments or input could not be used. Several tests chain
 * commands, so one run's output is the next one's input, and many compare results with the starter
 * world or with the textures that the game loads. The last two tests skip the tool and render a
 * zone through Studio to check its colours and lighting.
 */
#include "author/Author.h"

#include "author/GameData.h"
#include "author/Studio.h"
#include "core/Files.h"
#include "engine/platform/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneBinding.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/state/areas/AreaLookup.h"
#include "sandbox/StarterWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace tolvaris::author {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// Must stay above the next two constants, which are built from it: objects in one source file are
// initialised from top to bottom.
const std::string source = TOLVARIS_SOURCE_DIR;
const std::string world = source + "/sandbox/world";
// Ends with a slash, unlike the world folder above, so scene file names are appended directly.
const std::string scenes = source + "/author/world/";

/// Runs the program in a folder of its own and keeps what it printed.
class Author : public testing::Test {
protected:
    // The folder name joins the test's name and the process id, so tests running side by side in
    // several processes do not share files.
    Author()
        : folder(fs::temp_directory_path() / fmt::format("author-test-{}-{}",
                                                         testing::UnitTest::GetInstance()->current_test_info()->name(),
                                                         getpid())) {
        // Clears what an earlier process with the same id may have left, so that a test cannot
        // pass on old files.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Runs after a failed ASSERT as well, because that leaves just the test body. Anything worth
    // keeping must be copied out before the test ends.
    ~Author() override { fs::remove_all(folder); }

    // Captures both streams around one call and returns the tool's status. The two texts are
    // replaced on each call, so check them before running the next command.
    int Run(const std::vector<std::string>& arguments) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunAuthor(arguments);
        output = testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    // Joins a name to the test's folder and creates nothing. For bake-zone the result serves as a
    // prefix: Out("zone") leads to zoneGradients.png and zoneNormals.png.
    std::string Out(const std::string& name) const { return (folder / name).string(); }

    const fs::path folder;
    std::string output;
    std::string errors;
};

TEST_F(Author, HelpListsTheCommandsAndBadArgumentsEndWithStatusTwo) {
    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* command : {"validate", "import", "export", "bake-paths", "bake-zone", "bake-gradients", "portals",
                                "placement", "map", "item", "outlines", "customization", "wheel"})
        EXPECT_THAT(output, HasSubstr(command));
    EXPECT_EQ(Run({"bake-gradients", "--help"}), 0);
    EXPECT_THAT(output, HasSubstr("--width"));

    // Each of these files is wrong in one way: a slot index that is not a number, a scene without
    // a Grid, JSON that stops short, a map camera without a texture size, and an override that
    // gives a normal map for path kind 1 but none for kind 0.
    WriteFileSafely(Out("broken.xml"), "<GradientPack><slot index=\"zero\"/></GradientPack>");
    WriteFileSafely(Out("gridless.xml"), "<Scene><Object name=\"Empty\"/></Scene>");
    WriteFileSafely(Out("unreadable/places.json"), "{\"zones\": [");
    WriteFileSafely(Out("sizeless.xml"),
                    "<Scene><Object name=\"Eye\"><Add component=\"Camera\"/><MapCameraSnapshot/></Object></Scene>");
    WriteFileSafely(Out("unlit.xml"),
                    "<ZoneMaterialOverride><pathAttributes path1NormalMap=\"#8080ff\"/></ZoneMaterialOverride>");
    // A command line that must be refused, and a piece of text that its message on stderr must
    // contain.
    struct Fault {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Fault> faults{
        {{}, ""},
        {{"dance"}, "unknown command dance"},
        {{"bake-paths", "-o", Out("x.png")}, ""},
        {{"bake-gradients", "data/gradients/Default", "-o", Out("x.png"), "--width", "0"}, ""},
        {{"validate", "--world", Out("nowhere")}, ""},
        {{"portals", scenes + "Zone_1.xml", "--world", Out("unreadable"), "-o", Out("portals")}, "places.json"},
        {{"placement", scenes + "Zone_1.xml", "--world", Out("unreadable"), "-o", Out("x.png")}, "places.json"},
        {{"export", Out("nowhere"), "-o", Out("world")}, ""},
        {{"bake-paths", Out("missing.xml"), "-o", Out("x.png")}, ""},
        {{"bake-paths", Out("gridless.xml"), "-o", Out("x.png")}, Out("gridless.xml") + " has no Grid"},
        {{"bake-zone", "data/NoSuchOverride", "-o", Out("x")}, ""},
        {{"bake-zone", Out("unlit.xml"), "-o", Out("x")}, Out("unlit.xml") + " has no normal map for paths of kind 0"},
        {{"bake-gradients", Out("broken.xml"), "-o", Out("x.png")}, "cannot read " + Out("broken.xml")},
        {{"item", "Bard", "-o", Out("x.png")}, ""},
        {{"map", Out("sizeless.xml"), "-o", Out("x.png")}, "the map camera Eye has no textureSize"},
    };
    // A refused command has to return 2 and explain itself on stderr, whatever the kind of fault.
    // The joined arguments in the first check tell which entry failed.
    for (const Fault& fault : faults) {
        EXPECT_EQ(Run(fault.arguments), 2) << fmt::format("{}", fmt::join(fault.arguments, " "));
        EXPECT_FALSE(errors.empty());
        EXPECT_THAT(errors, HasSubstr(fault.says));
        // Messages name the file as the user gave it, not by a path under data/authored.
        EXPECT_THAT(errors, testing::Not(HasSubstr("data/authored")));
    }
}

TEST_F(Author, TheStarterWorldValidatesAndABrokenReferenceIsReportedWithItsRecord) {
    EXPECT_EQ(Run({"validate", "--world", world}), 0) << output;
    EXPECT_THAT(output, HasSubstr("0 findings"));

    fs::create_directories(folder / "broken");
    // Entry 12 points at loot table 5 while just table 4 exists, which gives exactly one finding
    // and status 1.
    WriteFileSafely(Out("broken/loot.json"),
                    R"({"lootTables": [{"id": 4}], "lootTableEntrys": [{"id": 12, "lootTableId": 5}]})");
    EXPECT_EQ(Run({"validate", "--world", Out("broken")}), 1);
    EXPECT_THAT(output,
                HasSubstr("error: LootTableEntryBlueprint (12)  cannot find reference to LootTableBlueprint (5)"));
    // The line break directly after the word makes the singular count: "1 findings" would not
    // match.
    EXPECT_THAT(output, HasSubstr("1 finding\n"));
}

// Takes the starter world through import and export and expects the same world back. The steps
// that later ones read from use ASSERT, since a missing folder would make the rest meaningless.
TEST_F(Author, AssetsOfTheStarterWorldExportToItsGameData) {
    ASSERT_EQ(Run({"import", "--world", world, "-o", Out("assets")}), 0) << errors;
    // Assets refer to each other by kind and key, such as WorldObjectBlueprintSO/..., where game
    // data holds a number.
    EXPECT_THAT(ReadFile(Out("assets/QuestBlueprintSO.json")), HasSubstr("\"questGiver\":\"WorldObjectBlueprintSO/"));
    EXPECT_EQ(Run({"validate", "--assets", Out("assets")}), 0) << output;
    ASSERT_EQ(Run({"export", Out("assets"), "-o", Out("world")}), 0) << output << errors;
    // Compares the worlds as loaded and written out again, so the layout of the source files does
    // not matter here.
    EXPECT_EQ(WorldText(sandbox::LoadWorld(Out("world"))), WorldText(sandbox::LoadStarterWorld()));

    // Its own export comes back byte for byte.
    ASSERT_EQ(Run({"import", "--world", Out("world"), "-o", Out("again")}), 0);
    // The second pass starts from the tool's own output, whose layout is already settled, which is
    // why the files can be compared byte by byte.
    ASSERT_EQ(Run({"export", Out("again"), "-o", Out("world2")}), 0);
    for (const auto& file : fs::directory_iterator(Out("world")))
        EXPECT_EQ(ReadFile(file.path()), ReadFile(folder / "world2" / file.path().filename()));

    // An asset that refers to one the set lacks is named, and so is a reference of the wrong kind.
    fs::create_directories(folder / "edited");
    WriteFileSafely(Out("edited/ZoneBlueprintSO.json"), R"([{"id": 1, "name": "Vale"}])");
    WriteFileSafely(Out("edited/AreaBlueprintSO.json"), R"([{"id": 18, "zoneId": 1}])");
    // Portal 9 is not among these assets. The file loads, so this counts as a finding: status 1,
    // printed on stdout with the file and the index of the record in it.
    WriteFileSafely(Out("edited/PortalBlueprintSO.json"), R"([{"id": 1, "targetId": "PortalBlueprintSO/9"}])");
    EXPECT_EQ(Run({"export", Out("edited"), "-o", Out("edited-world")}), 1);
    EXPECT_THAT(output, HasSubstr("PortalBlueprintSO.json [0]: PortalBlueprintSO/9 is not in the set"));
    // Zone 1 does exist, so what is wrong now is the kind of the reference. That is refused as
    // unusable input: status 2, on stderr, with the name of the field.
    WriteFileSafely(Out("edited/PortalBlueprintSO.json"), R"([{"id": 1, "targetId": "ZoneBlueprintSO/1"}])");
    EXPECT_EQ(Run({"export", Out("edited"), "-o", Out("edited-world")}), 2);
    EXPECT_THAT(errors, HasSubstr("targetId"));
}

TEST_F(Author, BakesReloadAsTheyWereMadeAndComeOutTheSameEachTime) {
    // A command line, and the one file among its results that gets compared.
    struct Bake {
        std::vector<std::string> arguments;
        std::string file;
    };
    const std::vector<Bake> bakes{
        {{"bake-paths", scenes + "Zone_1.xml", "-o", Out("paths.png")}, "paths.png"},
        {{"bake-gradients", "data/gradients/Default", "-o", Out("gradients.png")}, "gradients.png"},
        {{"bake-zone", "data/zones/Zone_1", "-o", Out("zone")}, "zoneGradients.png"},
    };
    // Decodes the first result, bakes again over the same file, then encodes the decoded picture
    // and compares it with the second file. One check thus covers both promises: PNG reading and
    // writing lose nothing, and a second bake gives the same bytes.
    for (const Bake& bake : bakes) {
        ASSERT_EQ(Run(bake.arguments), 0) << errors;
        const std::string first = ReadFile(Out(bake.file));
        const Bitmap picture = Bitmap::FromPng(first);
        ASSERT_EQ(Run(bake.arguments), 0);
        EXPECT_EQ(picture.ToPng(), ReadFile(Out(bake.file))) << bake.file;
    }
    // Reads a file that the last bake of the loop left behind, as do the field and gradient checks
    // further down.
    EXPECT_EQ(Bitmap::FromPng(ReadFile(Out("zoneNormals.png"))).height, 4);
    // What the game loads is what the tool bakes, for every zone: its distance field, its roads, its gradients and its
    // normal maps.
    for (const std::string zone : {"Zone_1", "Zone_2"}) {
        // Bakes into the names that the shipped files carry. A change to the baking code, a scene
        // or a zone's override that alters the result makes this fail until the shipped textures
        // and roads are baked again.
        ASSERT_EQ(Run({"bake-paths", scenes + zone + ".xml", "-o", Out(zone + "Paths.png"), "--roads",
                       Out(zone + "Roads.xml"), "--override", "data/zones/" + zone}),
                  0)
            << output << errors;
        ASSERT_EQ(Run({"bake-zone", "data/zones/" + zone, "-o", Out(zone)}), 0) << errors;
        for (const std::string& file : {zone + "Paths.png", zone + "Gradients.png", zone + "Normals.png"})
            EXPECT_EQ(ReadFile(source + "/assets/textures/zones/" + file), ReadFile(Out(file))) << file;
        EXPECT_EQ(ReadFile(source + "/assets/templates/" + zone + "Roads.xml"), ReadFile(Out(zone + "Roads.xml")));
    }

    // The north road runs along x 0, which is the field's middle column; the far corner is open ground.
    const Bitmap field = Bitmap::FromPng(ReadFile(Out("paths.png")));
    // Red tells how near a path is: above 128 on the road and 0 out in the open. It is checked
    // against a bound, while green must match exactly.
    EXPECT_GT(field.At(128, 192).r, 128);
    EXPECT_EQ(field.At(128, 192).g, 85);
    EXPECT_EQ(field.At(250, 250).r, 0);
    // Four slots as bands of 8 pixels, from grass at the top (the bitmap's last rows) down to water.
    const Bitmap gradients = Bitmap::FromPng(ReadFile(Out("gradients.png")));
    // Four bands of 8 rows make 32. Row 28 lies in the top band, rows 24 to 31, and row 4 in the
    // lowest, rows 0 to 7.
    EXPECT_EQ(gradients.height, 32);
    EXPECT_GT(gradients.At(0, 28).g, gradients.At(0, 28).b);
    EXPECT_GT(gradients.At(0, 4).b, gradients.At(0, 4).r);
}

TEST_F(Author, AnOverrideBakesBeforeTheTexturesThatItNamesExist) {
    // A new zone's override, which names the textures that its bakes are about to write.
    std::string text = ReadFile(source + "/assets/data/zones/Zone_1.xml");
    // Searches from the start each time and ends because the new name does not contain the old
    // one. The 12 is the length of "zones/Zone_1".
    for (std::size_t at; (at = text.find("zones/Zone_1")) != std::string::npos;)
        text.replace(at, 12, "zones/Unbaked");
    WriteFileSafely(Out("Unbaked.xml"), text);
    ASSERT_EQ(
        Run({"bake-paths", scenes + "Zone_1.xml", "-o", Out("UnbakedPaths.png"), "--override", Out("Unbaked.xml")}), 0)
        << errors;
    ASSERT_EQ(Run({"bake-zone", Out("Unbaked.xml"), "-o", Out("Unbaked")}), 0) << errors;
    // Just the texture names differ from Zone_1, so the bakes must equal the textures shipped for
    // that zone.
    for (const std::string kind : {"Paths", "Gradients", "Normals"})
        EXPECT_EQ(ReadFile(Out("Unbaked" + kind + ".png")),
                  ReadFile(source + "/assets/textures/zones/Zone_1" + kind + ".png"))
            << kind;
}

// Compares two ways to the same normal maps: the PNG written by the tool and loaded again, and an
// array baked directly in memory.
TEST_F(Author, TheNormalMapsThatABakeWritesLoadAsTheArrayThatItMade) {
    ASSERT_EQ(Run({"bake-zone", "data/zones/Zone_1", "-o", Out("zone")}), 0) << errors;
    Studio studio(64, 64);
    Resources& files = studio.engine.GetResources();
    // Adds the picture to the studio's resources in memory, so an override can name it like a
    // texture of the game. The second picture has 3 rows, which does not fit the number of path
    // kinds.
    files.Add("textures/baked/Normals.png", ReadFile(Out("zoneNormals.png")));
    files.Add("textures/baked/Three.png", Bitmap(1, 3).ToPng());
    // Wraps a texture name in a minimal override, loads that and returns its array. Each call
    // needs a new name, or it would add the same resource path twice.
    const auto load = [&](const std::string& name, const std::string& texture) {
        files.Add("data/baked/" + name + ".xml", "<ZoneMaterialOverride normalsArray=\"" + texture + "\"/>");
        return studio.engine.Scenes().GetAssets().Load<ZoneMaterialOverride>("data/baked/" + name)->normalsArray;
    };
    // Copies the loaded override, so baking changes this copy and not the asset that the studio
    // holds.
    ZoneMaterialOverride zone = *studio.engine.Scenes().GetAssets().Load<ZoneMaterialOverride>("data/zones/Zone_1");
    zone.Bake(studio.engine.Rendering());

    const TexturePtr loaded = load("Reloaded", "textures/baked/Normals");
    // Stops here if the count is wrong, because the loop below reads that many layers.
    ASSERT_EQ(loaded->Settings().layers, ZoneMaterialOverride::pathKinds);
    GraphicsDevice& device = studio.engine.Rendering().Device();
    for (int layer = 0; layer < ZoneMaterialOverride::pathKinds; ++layer)
        EXPECT_EQ(device.ReadBack(*loaded, layer).pixels, device.ReadBack(*zone.normalsArray, layer).pixels) << layer;
    // Only the square's kind leans, so the layers keep their order.
    EXPECT_EQ(device.ReadBack(*loaded, 2).At(0, 0), (Color32{0x70, 0x88, 0xf0, 255}));
    // 0x80 is the middle of the byte range and means no lean. Layer 2 above has red 0x70, 16 below
    // the middle, and green 0x88, 8 above it, so swapped layers would fail one of the two checks.
    EXPECT_EQ(device.ReadBack(*loaded, 1).At(0, 0), (Color32{0x80, 0x80, 0xff, 255}));

    EXPECT_THAT([&] { load("Three", "textures/baked/Three"); },
                testing::ThrowsMessage<SceneError>(HasSubstr("Three.png is 3 pixels high")));
    EXPECT_THAT([&] { load("Missing", "textures/baked/Missing"); },
                testing::ThrowsMessage<SceneError>(HasSubstr("there is no such texture")));
}

TEST_F(Author, AnEditedSplineMovesItsRoadAndTheFieldMustLieWhereTheZoneDrawsIt) {
    std::string scene = ReadFile(scenes + "Zone_2.xml");
    const std::string knot = "<knot position=\"17 0 -5\"/>";
    // Guards the replace below, which throws when it is handed npos as a position.
    ASSERT_NE(scene.find(knot), std::string::npos);
    // Moves one knot from z -5 to z -9. Roads list their points as x and z, so the knot must come
    // out as "17 -9".
    scene.replace(scene.find(knot), knot.size(), "<knot position=\"17 0 -9\"/>");
    WriteFileSafely(Out("Edited.xml"), scene);
    ASSERT_EQ(Run({"bake-paths", Out("Edited.xml"), "-o", Out("paths.png"), "--roads", Out("roads.xml")}), 0) << errors;
    EXPECT_THAT(ReadFile(Out("roads.xml")),
                HasSubstr("name=\"EastRoad\" points=\"-1 -5, 17 -9, 30 -6, 30 -28\" rounding=\"2\" width=\"2.6\""));

    // Moving a road leaves the field's extent alone, so the edited scene still agrees with the
    // override.
    EXPECT_EQ(Run({"bake-paths", Out("Edited.xml"), "-o", Out("paths.png"), "--override", "data/zones/Zone_2"}), 0);
    // Narrows the field from 101 to 81 while the override still spreads it over x -50 to 50. The
    // mismatch is a finding with status 1. The 11 is the length of the replaced attribute.
    scene.replace(scene.find("width=\"101\""), 11, "width=\"81\"");
    WriteFileSafely(Out("Narrow.xml"), scene);
    EXPECT_EQ(Run({"bake-paths", Out("Narrow.xml"), "-o", Out("paths.png"), "--override", "data/zones/Zone_2"}), 1);
    EXPECT_THAT(output, HasSubstr("data/zones/Zone_2 lays the field over x -50 to 50"));
}

TEST_F(Author, PortalTagsWriteBackTheWorldsPortals) {
    ASSERT_EQ(Run({"portals", scenes + "Zone_1.xml", scenes + "Zone_2.xml", "--world", world, "-o", Out("portals")}), 0)
        << output;
    EXPECT_THAT(output, HasSubstr("2 portals, 0 faults"));
    // Holds portals and nothing else, so the comparison also fails if the command writes records
    // of another kind.
    BlueprintCollection expected;
    expected.portals = sandbox::LoadStarterWorld().portals;
    EXPECT_EQ(WorldText(sandbox::LoadWorld(Out("portals"))), WorldText(expected));

    // Uses the world just written, which has portals but no zones, so the reference from portal 1
    // to zone 1 cannot be found.
    ASSERT_EQ(Run({"portals", scenes + "Zone_1.xml", "--world", Out("portals"), "-o", Out("alone")}), 1);
    EXPECT_THAT(output, HasSubstr("PortalBlueprint (1)  cannot find reference to ZoneBlueprint (1)"));
}

TEST_F(Author, PlacementDrawsTheScenesMarkersAndPreviewsWhatTheyMarkWhereTheGameDataPutsIt) {
    // Taken from the game data instead of written as a number, so the test follows the starter
    // world when objects are added to zone 1.
    const auto zoneOne = std::ranges::count_if(sandbox::LoadStarterWorld().worldObjectInstances,
                                               [](const auto& instance) { return instance->zoneId == 1; });
    ASSERT_EQ(Run({"placement", scenes + "Zone_1.xml", "--world", world, "-o", Out("placement.png")}), 0) << errors;
    // The line break before the number pins its start: with 12 expected, "112 markers" would not
    // match.
    EXPECT_THAT(output, HasSubstr(fmt::format("\n{} markers, 5 areas", zoneOne)));

    // The boar's marker moves to open ground; its preview stays where its record is. A marker of an instance that the
    // zone lacks is named.
    std::string scene = ReadFile(scenes + "Zone_1.xml");
    // Swaps the first match. A failed ASSERT in here returns from the lambda alone, so the test
    // goes on and its later checks fail too.
    const auto replace = [&](const std::string& from, const std::string& to) {
        ASSERT_NE(scene.find(from), std::string::npos) << from;
        scene.replace(scene.find(from), from.size(), to);
    };
    // Marker and record now disagree on purpose: the marker goes to x -25, z 40, while the game
    // data keeps the boar at x -37, z 8.
    replace(R"(name="Boar 117" position="-37 0 8")", R"(name="Boar 117" position="-25 0 40")");
    replace(R"(instanceId="112")", R"(instanceId="9999")");
    WriteFileSafely(Out("Edited.xml"), scene);
    ASSERT_EQ(Run({"placement", Out("Edited.xml"), "--world", world, "-o", Out("placement.png")}), 1) << errors;
    EXPECT_THAT(output,
                HasSubstr("error: the marker Slime 112 marks the world object 9999, which zone 1 does not have"));
    // The marker of the unknown instance is reported and left out of the count, hence one fewer.
    EXPECT_THAT(output, HasSubstr(fmt::format("\n{} markers", zoneOne - 1)));

    const Bitmap picture = Bitmap::FromPng(ReadFile(Out("placement.png")));
    // Recomputes the picture's framing from the game's own area data, so that places on the ground
    // can be turned into pixels. It has to match how the command frames the zone.
    const ZoneAreaData::Box bounds =
        AreaLookup::Load(Studio(16, 16).engine.GetResources()).GetZoneData(1)->ZoneBounds();
    // Takes the longer side, to fit the zone into a square, and adds a margin of 5 percent.
    const float halfSize = std::max(bounds.extents.x, bounds.extents.z) * 1.05f;
    // The pixels within a few of a place on the ground that pass the test; a bitmap's rows run from the bottom up.
    const auto around = [&](float x, float z, auto test) {
        // The centre of the bounds falls on pixel 384 and the edges on 0 and 768. A place half of
        // halfSize to the east gives 0.5 * 384 + 384 = 576.
        const int column = static_cast<int>(std::lround((x - bounds.center.x) / halfSize * 384 + 384));
        const int row = static_cast<int>(std::lround((z - bounds.center.z) / halfSize * 384 + 384));
        int count = 0;
        // Covers 13 by 13 pixels, which leaves room for rounding and for the size of the drawn
        // mark.
        for (int y = row - 6; y <= row + 6; ++y)
            for (int x = column - 6; x <= column + 6; ++x)
                count += test(picture.At(x, y)) ? 1 : 0;
        return count;
    };
    // Yellow is the colour of a marker and white that of a preview. Blue separates them: below 90
    // for one, above 220 for the other.
    const auto yellow = [](Color32 pixel) { return pixel.r > 200 && pixel.g > 170 && pixel.b < 90; };
    const auto white = [](Color32 pixel) { return pixel.r > 220 && pixel.g > 220 && pixel.b > 220; };
    // The two places must show opposite results: yellow without white where the marker went, white
    // without yellow where the record stayed.
    EXPECT_GT(around(-25, 40, yellow), 6);
    EXPECT_EQ(around(-25, 40, white), 0);
    EXPECT_EQ(around(-37, 8, yellow), 0);
    EXPECT_GT(around(-37, 8, white), 6);
    // The slime whose instance is not there has neither.
    EXPECT_EQ(around(-5, 6, yellow) + around(-5, 6, white), 0);
}

TEST_F(Author, EachPictureCommandDrawsSomething) {
    // The commands write to the same file in turn, so each picture is read before the next command
    // runs.
    const std::vector<std::vector<std::string>> pictures{
        {"placement", scenes + "Zone_1.xml", "--zone", "1", "--world", world, "-o", Out("picture.png")},
        {"map", "Zone_2", scenes + "Zone_2.xml", "-o", Out("picture.png")},
        {"item", "Warrior", "Sword", "PlateArmor", "Helmet", "--clips", "-o", Out("picture.png")},
        {"outlines", scenes + "Outlines.xml", "-o", Out("picture.png")},
        {"customization", scenes + "Customization.xml", "-o", Out("picture.png")},
        {"wheel", scenes + "Wheel.xml", "-o", Out("picture.png")},
    };
    for (const auto& arguments : pictures) {
        ASSERT_EQ(Run(arguments), 0) << arguments[0] << ": " << errors;
        const Bitmap picture = Bitmap::FromPng(ReadFile(Out("picture.png")));
        // Counts distinct colours. A blank picture has one, so asking for more than 20 shows that
        // something was drawn without fixing what it looks like.
        std::set<std::tuple<int, int, int>> seen;
        for (const Color32 pixel : picture.pixels)
            seen.insert({pixel.r, pixel.g, pixel.b});
        EXPECT_GT(seen.size(), 20u) << arguments[0];
        if (arguments[0] == "map")
            EXPECT_THAT(errors, HasSubstr("Doing it!\nfalse\n"));
        if (arguments[0] == "item") {
            EXPECT_THAT(output, HasSubstr("clip Idle"));
            EXPECT_THAT(output, testing::Not(HasSubstr("has no clip")));
        }
        // Set TOLVARIS_SHOTS to an existing folder to keep the pictures, for example as
        // author-map.png. Without it they go with the test's folder.
        if (const char* shots = std::getenv("TOLVARIS_SHOTS"))
            fs::copy_file(Out("picture.png"), fs::path(shots) / ("author-" + arguments[0] + ".png"),
                          fs::copy_options::overwrite_existing);
    }
}

// An unknown clip does not fail the command: the status stays 0, the picture is still asked for,
// and stdout names the missing clip together with those the hero has.
TEST_F(Author, AClipTheHeroLacksIsNamedWithTheClipsItHas) {
    ASSERT_EQ(Run({"item", "Mage", "--pose", "A_idleBreathing", "-o", Out("mage.png")}), 0) << errors;
    EXPECT_THAT(output, HasSubstr("has no clip A_idleBreathing, only "));
    EXPECT_THAT(output, HasSubstr("Idle"));
}

TEST(ZoneLook, AZoneWhosePackIsSwappedDrawsItsLandInOtherColours) {
    Studio studio(64, 64);
    studio.Open("Zone_1");
    studio.Open(scenes + "Zone_1.xml");
    studio.Settle();
    SceneManager& manager = studio.engine.Scenes();
    auto& graphics = *manager.Find<GlobalGraphicsManager>(Inactive::Include);
    // The pack added below replaces slot 4, so the test first makes sure that this slot is the
    // land.
    ASSERT_EQ(graphics.CurrentGradientPack()->GetGradient(4)->assetName, "Land");
    // Settles before rendering, so that changes made since the last picture take effect, then
    // reads back what the map camera drew.
    const auto picture = [&] {
        studio.Settle(0.1);
        studio.engine.Rendering().Render();
        const Camera& camera = manager.FindObject("MapCamera")->RequireComponent<Camera>();
        return studio.engine.Rendering().Device().ReadBack(*camera.Target());
    };
    // The meadow west of the crossroads, far from any path, and a verge beside the north road.
    const auto meadow = [](const Bitmap& map) { return map.At(200, 300); };
    const Bitmap before = picture();
    // The verge wears toward the road's tan: redder and bluer than the meadow, which it is not without the wear.
    const Color32 verge = before.At(243, 320);
    EXPECT_GT(verge.r, meadow(before).r);
    EXPECT_GT(verge.b, meadow(before).b);

    // Inherits from the zone's own pack and changes slot 4 alone, so differences in the picture
    // come from the land's colours.
    studio.engine.GetResources().Add("data/gradients/Autumn.xml", R"(<GradientPack parent="data/gradients/Zone_1">
        <slot index="4" assetName="Land" storedGradient="0: #ffa070; 1: #ffd090"/></GradientPack>)");
    graphics.SetGradientPack(manager.GetAssets().Load<GradientPack>("data/gradients/Autumn"));
    const Bitmap after = picture();
    // Green leads before the swap. The new gradient runs from ffa070 to ffd090, where red exceeds
    // blue by 143 at one end and 111 at the other, so green should drop and the gap between red
    // and blue should widen.
    EXPECT_GT(meadow(before).g, meadow(before).r);
    EXPECT_LT(meadow(after).g, meadow(before).g);
    EXPECT_GT(meadow(after).r - meadow(after).b, meadow(before).r - meadow(before).b);
    EXPECT_NE(before.pixels, after.pixels);
}

TEST(ZoneLook, APathIsLitAsItsNormalMapFaces) {
    Studio studio(64, 64);
    studio.Open("Zone_1");
    studio.Open(scenes + "Zone_1.xml");
    studio.Settle();
    SceneManager& manager = studio.engine.Scenes();
    auto& graphics = *manager.Find<GlobalGraphicsManager>(Inactive::Include);
    ASSERT_EQ(graphics.pathNormalsArray->name, "textures/zones/Zone_1Normals");
    // Keeps hold of the zone's own array, because taking a picture replaces the one in the
    // manager.
    const TexturePtr baked = graphics.pathNormalsArray;
    // Leaves the given array in place afterwards, so each picture has to state the normals that it
    // wants.
    const auto picture = [&](TexturePtr normals) {
        graphics.pathNormalsArray = std::move(normals);
        studio.Settle(0.1);
        studio.engine.Rendering().Render();
        const Camera& camera = manager.FindObject("MapCamera")->RequireComponent<Camera>();
        return studio.engine.Rendering().Device().ReadBack(*camera.Target());
    };
    // Every kind faces straight up but the square's.
    const auto squareFacing = [](Color32 texel) {
        // One texel fills each layer. Layer 2, the square's kind, gets the given one and the rest
        // face straight up.
        const auto array = std::make_shared<Texture>(TextureSettings{.layers = ZoneMaterialOverride::pathKinds});
        for (int layer = 0; layer < ZoneMaterialOverride::pathKinds; ++layer)
            array->SetPixels(std::array{layer == 2 ? texel : Color32{128, 128, 255}}, layer);
        return array;
    };
    const auto brightness = [](Color32 pixel) { return pixel.r + pixel.g + pixel.b; };
    // The open middle of Hearthwick's square, a road north of it and the meadow west of the crossroads.
    const auto square = [](const Bitmap& map) { return map.At(262, 104); };
    const auto road = [](const Bitmap& map) { return map.At(256, 200); };
    const auto meadow = [](const Bitmap& map) { return map.At(200, 300); };

    // The reference for the checks below: with the square flat too, a difference from this picture
    // comes from the normals alone.
    const Bitmap flat = picture(squareFacing({128, 128, 255}));
    const Bitmap leaning = picture(baked);
    EXPECT_NE(square(leaning), square(flat));
    // Road and meadow must match exactly, which shows that a layer affects no ground but its own
    // kind.
    EXPECT_EQ(road(leaning), road(flat));
    EXPECT_EQ(meadow(leaning), meadow(flat));
    // The sun stands high in the south-west: a square leaning that way is brighter than a flat one, and darker
    // leaning away. Green leans north, red east.
    struct Lean {
        // Used in failure messages alone; the texel decides the direction.
        const char* toward;
        Color32 texel;
        bool brighter;
    };
    // Red 64 is half the range below 128, a lean of 0.5 to the west. A direction of length 1 then
    // has the square root of 1 - 0.25, about 0.866, left for up, and 0.866 * 127.5 + 127.5 gives
    // the blue of 238.
    for (const Lean& lean : {Lean{"west", {64, 128, 238}, true}, Lean{"east", {192, 128, 238}, false},
                             Lean{"south", {128, 64, 238}, true}, Lean{"north", {128, 192, 238}, false}}) {
        const Bitmap map = picture(squareFacing(lean.texel));
        // The two checks work as a pair: a sum of channels within 10 of the flat square counts as
        // neither brighter nor darker, and fails one of them whichever result is expected.
        EXPECT_EQ(brightness(square(map)) > brightness(square(flat)) + 10, lean.brighter) << lean.toward;
        EXPECT_EQ(brightness(square(map)) < brightness(square(flat)) - 10, !lean.brighter) << lean.toward;
        EXPECT_EQ(meadow(map), meadow(flat)) << lean.toward;
    }
    // Without normal maps the square is lit as it faces.
    EXPECT_EQ(square(picture(nullptr)), square(flat));
}

} // namespace
} // namespace tolvaris::author
