/*
 * Bakes paths, zone textures and gradients into PNGs and writes portal tags back as records. A
 * bake handler opens a Studio, loads its scenes or asset there, lets a baker fill a texture, reads
 * that back from the graphics device and saves it as a bitmap. WritePortals uses the studio only
 * to load scenes and then merges the tags with a world to check them. Input that cannot be used is
 * thrown as a UsageError, while a check that finds faults prints them and answers 1.
 * AddBakeCommands ties the handlers to their command lines.
 */
#include "author/Author.h"
#include "author/GameData.h"
#include "author/RoadLook.h"
#include "author/Studio.h"
#include "authoring/grid/Grid.h"
#include "authoring/placement/PortalTag.h"
#include "authoring/splines/PathSpline.h"
#include "authoring/splines/StaticSplineBaker.h"
#include "domain/Blueprints.h"
#include "domain/validation/BlueprintValidationContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneNode.h"
#include "game/art/gradients/GradientBaker.h"
#include "game/art/gradients/ZoneMaterialOverride.h"

#include <CLI/CLI.hpp>
#include <fmt/ranges.h>

namespace tolvaris::author {
namespace {

// Clamps before scaling, so that values outside 0 to 1 saturate instead of wrapping: 0.5 gives
// 128, 1.7 gives 255 and -0.2 gives 0.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

/// Where the studio finds a data asset of the game ("data/gradients/Default") or a file of one.
std::string AssetPath(Studio& studio, const std::string& source) {
    // A file from disk joins the engine's resources under its stem, so that the loaders reach it
    // like an asset of the game: looks/Marsh.xml is added as data/authored/Marsh.xml, and
    // data/authored/Marsh is returned. The folder is dropped, so two files with one stem get the
    // same path.
    if (source.ends_with(".xml")) {
        const std::string path = "data/authored/" + std::filesystem::path(source).stem().string();
        studio.engine.GetResources().Add(path + ".xml", ReadInput(source));
        return path;
    }
    // Anything else is taken as the path of an asset without its extension. Checking it here turns
    // a mistyped name into a usage fault before a loader sees it.
    if (!studio.engine.GetResources().Exists(source + ".xml"))
        throw UsageError(fmt::format("the game has no asset {}", source));
    return source;
}

/// What `read` makes of the asset at `path`; a fault in it names the asset as the user did.
template <class Read>
auto ReadAsset(const std::string& source, const std::string& path, Read read) {
    // What `read` throws leaves here as a UsageError, which RunAuthor answers with status 2.
    try {
        return read();
    } catch (const std::exception& error) {
        std::string message = error.what();
        for (std::size_t at; (at = message.find(path + ".xml")) != std::string::npos;)
            message.replace(at, path.size() + 4, source);
        throw UsageError(fmt::format("cannot read {}: {}", source, message));
    }
}

template <class T>
std::shared_ptr<const T> LoadAsset(Studio& studio, const std::string& source) {
    // Resolved outside ReadAsset, so that a missing asset keeps its own message and is not wrapped
    // in a second one.
    const std::string path = AssetPath(studio, source);
    return ReadAsset(source, path, [&] { return studio.engine.Scenes().GetAssets().Load<T>(path); });
}

/// A zone's override as the bakes read it: without the textures that they write, which need not exist yet.
ZoneMaterialOverride ReadBakeSource(Studio& studio, const std::string& source) {
    const std::string path = AssetPath(studio, source);
    return ReadAsset(source, path, [&] {
        Assets& assets = studio.engine.Scenes().GetAssets();
        // A copy, because entries are erased from it below and the document that the assets hand
        // out must keep them.
        SceneNode root = *assets.Document(path);
        const auto isBaked = [](std::string_view name) {
            return name == "effectsTexture" || name == "mergedGradientTexture" || name == "normalsArray";
        };
        // A value can stand in the document as an attribute or as a child element, so both lists
        // are filtered.
        std::erase_if(root.attributes, [&](const SceneAttribute& attribute) { return isBaked(attribute.name); });
        std::erase_if(root.children, [&](const auto& child) { return isBaked(child->element); });
        ZoneMaterialOverride zone;
        ReadSceneValue(SceneValue({assets, root}), zone);
        return zone;
    });
}

/// The layers of an array one below the other, layer 0 at the top, each `scale` pixels a texel. A bitmap's rows run
/// from the bottom up.
Bitmap Stack(GraphicsDevice& device, const Texture& array, int layers, int scale) {
    // With 2 layers of 4 rows and a scale of 2 the picture is 16 rows high and a band takes 8.
    // Layer 0 then starts at row (2 - 1 - 0) * 4 * 2 = 8, the upper half, and layer 1 at row 0.
    // The integer division by `scale` repeats a texel: at a scale of 2, columns 0 and 1 both read
    // texel 0.
    Bitmap picture(array.Width() * scale, array.Height() * layers * scale);
    for (int layer = 0; layer < layers; ++layer) {
        const Bitmap row = device.ReadBack(array, layer);
        for (int y = 0; y < picture.height / layers; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.At(x, (layers - 1 - layer) * array.Height() * scale + y) = row.At(x / scale, y / scale);
    }
    return picture;
}

/// The paths of the scenes as the game draws them: a template with a ribbon along each spline's knots, or a polygon
/// for a filled area, in the order of the scenes.
std::string RoadsTemplate(SceneManager& scenes) {
    std::string text =
        "<!-- The roads and paved places of the zone as tolvaris-author bake-paths writes them from the path "
        "splines\n     of its scene in author/world: edit the splines there and bake again. -->\n"
        "<Object name=\"Roads\">\n";
    for (const Ref<PathSpline>& path : scenes.FindAll<PathSpline>()) {
        // A path without a container has no knots, so it leaves no element in the template. A
        // missing RoadLook is no fault: the usual colour, height and rounding stand in for it.
        const SplineContainer* const container = path->GetComponent<SplineContainer>();
        if (!container)
            continue;
        const RoadLook* const look = path->GetComponent<RoadLook>();
        const std::string color = look ? look->color : RoadLook::usualColor;
        const float height = look ? look->height : RoadLook::usualHeight;
        const int rounding = look ? look->rounding : RoadLook::usualRounding;
        // Runs before FlatWorldSplines is read, so that the loop sees the knots of this container
        // in world space.
        path->GenerateWorldSpaceFlatSpline(*container);
        for (const Spline& spline : path->FlatWorldSplines()) {
            std::vector<std::string> points;
            // Only x and z of a knot are kept; the height comes from the look and goes once into
            // the element's position.
            for (const BezierKnot& knot : spline.knots)
                points.push_back(fmt::format("{} {}", knot.position.x, knot.position.z));
            // Both conditions count: a closed spline of a path that does not fill its area stays a
            // ribbon that has a width.
            const bool area = spline.closed && path->fillClosedArea;
            const SplineTrackPtr width = spline.FindTrack(PathSpline::widthTrack);
            // The track's value at the start of the spline is doubled and holds for the whole
            // ribbon: 1.5 gives a width of 3, and a spline without the track gets 2. A polygon has
            // no width attribute.
            const std::string widthText =
                area ? "" : fmt::format(" width=\"{}\"", 2 * (width ? width->Evaluate(0) : 1.0f));
            text += fmt::format("  <{} material=\"LandPath\" name=\"{}\" points=\"{}\" rounding=\"{}\"{} "
                                "color=\"{}\" position=\"0 {} 0\"/>\n",
                                area ? "Polygon" : "Ribbon", path->Object().Name(), fmt::join(points, ", "), rounding,
                                widthText, color, height);
        }
    }
    return text + "</Object>\n";
}

int BakePaths(const std::vector<std::string>& scenes, const std::string& output, const std::string& roads,
              const std::string& overrideSource) {
    Studio studio;
    for (const std::string& scene : scenes)
        studio.Open(scene);
    studio.Settle();
    // Grids on inactive objects count too. A Grid without gridData bounds nothing, so at least one
    // must have it before the bake can start.
    const auto grids = studio.engine.Scenes().FindAll<Grid>(Inactive::Include);
    if (std::ranges::none_of(grids, [](const Ref<Grid>& grid) { return grid->gridData != nullptr; }))
        throw UsageError(fmt::format("{} has no Grid to bound the field", fmt::join(scenes, ", ")));
    Progress("baking the paths into their distance field");
    Vec4 distMinMax(0);
    // The bounds hold the lowest x and z in x and y, and the highest x and z in z and w. The same
    // order is expected of MinMaxArea below.
    const Vec4 bounds = StaticSplineBaker::EvaluateBoundsFromGrid(studio.engine.Scenes(), distMinMax);
    const TexturePtr field = StaticSplineBaker::Bake(studio.engine.Scenes());
    const std::vector<Vec4> texels = studio.engine.Rendering().Device().ReadBackFloats(*field);
    Bitmap picture(field->Width(), field->Height());
    // Dividing by 3 spreads the types 0 to 3 over a byte: type 2 becomes 0.667 and so 170. A
    // reader of the picture has to multiply by 3 again. A type above 3 would saturate in Byte and
    // look like 3.
    for (std::size_t i = 0; i < texels.size(); ++i)
        picture.pixels[i] = {Byte(texels[i].x), Byte(texels[i].y / 3), 0, 255};
    studio.SavePicture(picture, output);
    fmt::print("the field covers x {} to {} and z {} to {}\n", bounds.x, bounds.z, bounds.y, bounds.w);
    if (!roads.empty())
        WriteOutput(roads, RoadsTemplate(studio.engine.Scenes()));
    // The PNG and the template are already written at this point, so a mismatch ends with status 1
    // but leaves both in place.
    if (!overrideSource.empty()) {
        const Vec4 area = ReadBakeSource(studio, overrideSource).MinMaxArea();
        if (area != bounds) {
            fmt::print("error: {} lays the field over x {} to {} and z {} to {}, not where the grid bounds it\n",
                       overrideSource, area.x, area.z, area.y, area.w);
            return 1;
        }
    }
    return 0;
}

int BakeZone(const std::string& source, const std::string& output) {
    Studio studio;
    ZoneMaterialOverride zone = ReadBakeSource(studio, source);
    // The normal maps make an array, which takes its size from the first.
    const PathData& paths = zone.pathAttributes;
    // Either map is enough for kind 0. With neither, the command stops here, before the bake needs
    // a first map to size the array.
    if (!paths.path0NormalMap && !paths.defaultPathNormalMap)
        throw UsageError(fmt::format("{} has no normal map for paths of kind 0: its pathAttributes need a "
                                     "defaultPathNormalMap or a path0NormalMap",
                                     source));
    Progress("merging the path textures");
    // Fills the merged gradients and the array of normals in `zone`, which is why `zone` is not
    // const. ReadBakeSource left both out, so the pictures below show this bake and not an earlier
    // one.
    zone.Bake(studio.engine.Rendering());
    GraphicsDevice& device = studio.engine.Rendering().Device();
    // `output` is the start of a file name and not a folder: art/Marsh gives
    // art/MarshGradients.png and art/MarshNormals.png.
    studio.SavePicture(device.ReadBack(*zone.mergedGradientTexture), output + "Gradients.png");
    studio.SavePicture(Stack(device, *zone.normalsArray, ZoneMaterialOverride::pathKinds, 1), output + "Normals.png");
    return 0;
}

int BakeGradients(const std::string& source, const std::string& output, int width, int scale) {
    Studio studio;
    const auto pack = LoadAsset<GradientPack>(studio, source);
    Progress("baking the gradients");
    // Has to come before Stack, which reads the baked array from the pack.
    GradientBaker::BakePack(*pack, width);
    // One past the last slot with a gradient, not the number of gradients: with slots 0 and 4
    // filled it is 5. The empty slots between them keep their bands, so a band's place in the
    // picture still tells its slot.
    int used = 0;
    for (int i = 0; i < pack->GetGradientCount(); ++i)
        if (pack->GetGradient(i))
            used = i + 1;
    if (used == 0)
        throw UsageError(fmt::format("{} has no gradient", source));
    studio.SavePicture(Stack(studio.engine.Rendering().Device(), *pack->bakedArray, used, scale), output);
    fmt::print("{} layers of {} texels\n", used, width);
    return 0;
}

// Copies a tag's transfer object into a record. A vector that is absent gets a fallback: the
// origin for the position, straight up for the normal and 1 in each direction for the bounds.
PortalBlueprint ToRecord(const PortalBlueprintDto& dto) {
    const auto vector = [](const auto& value, Vector3f fallback) {
        return value ? Vector3f{value->x, value->y, value->z} : fallback;
    };
    PortalBlueprint record;
    record.id = dto.id;
    record.version = dto.version;
    record.targetId = dto.targetId;
    record.zoneId = dto.zoneId;
    record.position = vector(dto.position, {});
    record.normal = vector(dto.normal, {0, 1, 0});
    record.bounds = vector(dto.bounds, {1, 1, 1});
    record.duration = dto.duration;
    return record;
}

/// Writes the tags back as portal records and checks them against the world that they will join.
int WritePortals(const std::vector<std::string>& scenes, const std::string& worldFolder, const std::string& output) {
    // Read first, so that a world folder that cannot be read ends the command before a scene is
    // opened.
    BlueprintCollection world = ReadWorld(worldFolder);
    Studio studio(64, 64);
    for (const std::string& scene : scenes)
        studio.Open(scene);
    studio.Settle();
    int faults = 0;
    BlueprintCollection portals;
    for (const Ref<PortalTag>& tag : studio.engine.Scenes().FindAll<PortalTag>(Inactive::Include)) {
        // Has to precede the reading of Blueprint, so that the record carries what was changed on
        // the tag in the scene.
        tag->ApplyEditorChangesToBlueprint();
        const PortalBlueprint record = ToRecord(tag->Blueprint());
        if (record.id == 0) {
            fmt::print("error: the tag on {} has no Id\n", tag->Object().Name());
            ++faults;
        }
        // Compares with the tags taken so far, so a shared Id is reported at the later tag. A
        // record with a fault is still added below, and the loop goes on to report the rest in the
        // same run.
        for (const auto& other : portals.portals)
            if (other->id == record.id) {
                fmt::print("error: the tags on {} and another object share the Id {}\n", tag->Object().Name(),
                           record.id.value);
                ++faults;
            }
        portals.Add(record);
    }

    // A tagged portal replaces the world's record with the same Id; with both left in, the check
    // would see the Id twice. World portals 1, 2 and 3 with tags 2 and 9 become 1, 3, 2 and 9.
    std::erase_if(world.portals, [&](const auto& portal) {
        return std::ranges::any_of(portals.portals, [&](const auto& tagged) { return tagged->id == portal->id; });
    });
    world.portals.insert(world.portals.end(), portals.portals.begin(), portals.portals.end());
    // The merged world is checked as a whole, because a portal refers to other records by its
    // target and its zone. Findings on other kinds of records are passed over, and those on
    // portals count whatever their severity.
    for (const BlueprintValidationLogEntry& entry : ValidateBlueprints(world))
        if (entry.blueprintType == "PortalBlueprint") {
            fmt::print("error: {}\n", entry.message);
            ++faults;
        }
    // Writes the tagged portals alone, not the merged world, and does so even after faults, which
    // only the status tells. Scenes without tags produce no portals.json, as WriteWorld skips an
    // empty list.
    WriteWorld(portals, output);
    fmt::print("{} portals, {} fault{}\n", portals.portals.size(), faults, faults == 1 ? "" : "s");
    return faults == 0 ? 0 : 1;
}

} // namespace

void AddBakeCommands(CLI::App& app, Action& action) {
    auto* paths = app.add_subcommand("bake-paths", "Bake the path splines of scenes into a distance field (PNG)");
    // The option values are held by shared pointers because CLI11 keeps a reference to each target
    // and fills it while parsing, after this function has returned.
    auto pathScenes = std::make_shared<std::vector<std::string>>();
    auto pathsTo = std::make_shared<std::string>();
    paths->add_option("scenes", *pathScenes, "Scene files with paths and the grids that bound them")->required();
    paths->add_option("-o,--out", *pathsTo, "The PNG: red is how far a place is on a path, green its type / 3")
        ->required();
    auto roadsTo = std::make_shared<std::string>();
    paths->add_option("--roads", *roadsTo, "A template of the paths as the game draws them, from each path's RoadLook");
    auto pathsOverride = std::make_shared<std::string>();
    paths->add_option("--override", *pathsOverride,
                      "The zone's ZoneMaterialOverride, whose textureWorldArea must be the field's");
    // The inner lambda copies the pointers and not the values, so it reads what parsing has put
    // there and keeps it alive until the action has run. `action` itself is taken by reference and
    // must outlive the parsing.
    paths->callback(
        [=, &action] { action = [=] { return BakePaths(*pathScenes, *pathsTo, *roadsTo, *pathsOverride); }; });

    auto* zone = app.add_subcommand("bake-zone", "Bake a zone's path textures into its merged gradients and normals");
    auto zoneSource = std::make_shared<std::string>();
    auto zoneTo = std::make_shared<std::string>();
    zone->add_option("override", *zoneSource, "A ZoneMaterialOverride: a data asset of the game or a file")->required();
    zone->add_option("-o,--out", *zoneTo,
                     "The start of the names of the PNGs: the merged gradients ('Gradients.png') and the normal maps, "
                     "one layer below the other ('Normals.png')")
        ->required();
    zone->callback([=, &action] { action = [=] { return BakeZone(*zoneSource, *zoneTo); }; });

    auto* gradients = app.add_subcommand("bake-gradients", "Bake a gradient pack into its texture array (PNG)");
    auto packSource = std::make_shared<std::string>();
    auto packTo = std::make_shared<std::string>();
    auto width = std::make_shared<int>(GradientBaker::usualTextureWidth);
    auto scale = std::make_shared<int>(8);
    gradients->add_option("pack", *packSource, "A GradientPack: a data asset of the game or a file")->required();
    gradients->add_option("-o,--out", *packTo, "The PNG, one band a layer from slot 0 down")->required();
    // The range is enforced while parsing, so BakeGradients can rely on a positive width.
    gradients->add_option("--width", *width, "Texels a layer")->capture_default_str()->check(CLI::Range(1, 1024));
    // Stack divides by the scale, so the lower bound of 1 also keeps a division by zero out.
    gradients->add_option("--scale", *scale, "Pixels a texel in the PNG")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    gradients->callback([=, &action] { action = [=] { return BakeGradients(*packSource, *packTo, *width, *scale); }; });

    auto* portals =
        app.add_subcommand("portals", "Write the portal tags of scenes back as portal records, and check them");
    auto portalScenes = std::make_shared<std::vector<std::string>>();
    auto portalWorld = std::make_shared<std::string>("sandbox/world");
    auto portalsTo = std::make_shared<std::string>();
    portals->add_option("scenes", *portalScenes, "Scene files with PortalTags")->required();
    portals->add_option("--world", *portalWorld, "The game data that the portals join")->capture_default_str();
    portals->add_option("-o,--out", *portalsTo, "The folder to write portals.json into")->required();
    portals->callback([=, &action] { action = [=] { return WritePortals(*portalScenes, *portalWorld, *portalsTo); }; });
}

} // namespace tolvaris::author
