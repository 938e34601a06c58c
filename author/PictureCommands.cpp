/*
 * Renders authoring and game scenes to PNG files, one function for each kind of picture, and
 * registers the subcommands that ask for them. Parsing and working are kept apart: a subcommand's
 * callback only stores a closure in the caller's action, and the drawing starts when that closure
 * is run. Each drawing function builds its own Studio, opens scenes in it and lets frames run
 * before it looks up what the scenes hold or saves the result. Input that does not fit is thrown
 * as a UsageError, while the returned number is the command's status.
 */
#include "author/Author.h"
#include "author/GameData.h"
#include "author/Studio.h"
#include "authoring/art/CustomizationHandler.h"
#include "authoring/grid/Grid.h"
#include "authoring/grid/GridDebugPoint.h"
#include "authoring/placement/PlacementMarkers.h"
#include "authoring/placement/PortalTag.h"
#include "authoring/placement/WorldGuides.h"
#include "authoring/records/BlueprintAssetLibrary.h"
#include "authoring/records/BlueprintAssets.h"
#include "authoring/splines/PathSpline.h"
#include "authoring/wheel/WheelTesting3D.h"
#include "core/Enum.h"
#include "domain/Blueprints.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneBinding.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/objects/WorldObjectViewManager.h"
#include "game/items/ItemVisualTool.h"
#include "game/state/areas/AreaLookup.h"
#include "game/world/camera/MapCameraSnapshot.h"

#include <CLI/CLI.hpp>
#include <fmt/ranges.h>

namespace tolvaris::author {
namespace {

constexpr Color yellow{1, 0.85f, 0.1f, 1};

/// A camera high above the middle of the zone, looking straight down at all of it.
void LookDown(SceneManager& scenes, Vec3 center, float halfSize) {
    auto& camera = scenes.CreateObject("Above")->AddComponent<Camera>();
    // The largest order an int can hold, so that no camera of an opened scene can have a higher
    // one.
    camera.SetOrder(std::numeric_limits<int>::max());
    camera.SetOrthographic(true);
    // Orthographic size is half the height of the view. The picture of the placement command is
    // square, so the same half size also covers the width.
    camera.SetOrthographicSize(halfSize);
    // The camera hangs 200 above the centre, so this range takes in everything from 199 above the
    // centre's height down to 200 below it.
    camera.SetClipping(1, 400);
    camera.SetBackground(Color::FromRgb(0x3a4a3a));
    camera.Object().SetPosition(center + Vec3(0, 200, 0));
    camera.Object().SetEulerAngles({90, 0, 0});
}

// Draws the zone from above with guides over it. A marker that does not match the game data is
// reported and left out, but the picture is still saved; the status is then 1 instead of 0.
int DrawPlacement(const std::vector<std::string>& scenes, std::int64_t zoneId, const std::string& worldFolder,
                  bool ground, const std::string& output) {
    const BlueprintAssetLibrary records(ReadWorld(worldFolder));
    Studio studio(768, 768);
    SceneManager& manager = studio.engine.Scenes();
    const AreaLookup areas = AreaLookup::Load(studio.engine.GetResources());
    const ZoneAreaData* zone = areas.GetZoneData(zoneId);
    // Looked up before any scene is opened, so an unknown zone ends the command without the
    // loading. The bounds below are read through this pointer.
    if (!zone)
        throw UsageError(fmt::format("zone {} has no areas", zoneId));
    if (ground)
        studio.Open(fmt::format("Zone_{}", zoneId));
    for (const std::string& scene : scenes)
        studio.Open(scene);
    Progress("drawing the guides");
    // The guides are taken from live components, so the scenes get their first frames before
    // anything is collected from them.
    studio.Settle();
    const ZoneAreaData::Box& bounds = zone->ZoneBounds();
    // The view is square, so the longer side of the zone decides, with a twentieth added as a
    // margin. Extents of 40 by 30 give a half size of 42.
    LookDown(manager, bounds.center, std::max(bounds.extents.x, bounds.extents.z) * 1.05f);

    DebugLines& lines = studio.engine.Rendering().GetDebugLines();
    for (const AreaData* area : areas.GetZoneAreas(zoneId))
        DrawAreaGuides(lines, *area, area->Center());
    for (const Ref<Grid>& grid : manager.FindAll<Grid>(Inactive::Include)) {
        // A grid may have no data yet; it then adds no points.
        if (!grid->gridData)
            continue;
        for (const Point& point : grid->gridData->points) {
            // The point's type is an index into the table of colours. A type past its end is drawn
            // white and not read out of range.
            const Color color = point.type < GridUtils::colors.size() ? GridUtils::colors[point.type] : Color::White();
            // The spheres scale with the grid: cells of 2 units get spheres with a radius of 0.2.
            lines.AddSphere(grid->Object().Position() + point.GetPosition(grid->cellSize), grid->cellSize * 0.1f,
                            color);
        }
    }
    for (const Ref<PathSpline>& path : manager.FindAll<PathSpline>())
        path->DrawGuides(lines);
    for (const Ref<PortalTag>& tag : manager.FindAll<PortalTag>())
        tag->DrawGuides(lines);

    // Each marker as a cross where the scene has it, and the object that it marks previewed where the game data puts
    // it, in the visual of its kind.
    WorldObjectViewManager views(manager,
                                 manager.GetAssets().Load<WorldObjectViewSettingsCollection>("data/WorldObjectViews"));
    SceneObject* const previews = manager.CreateObject("Previews");
    int markers = 0;
    int faults = 0;
    for (const Ref<EditorWorldObjectInstance>& marker : manager.FindAll<EditorWorldObjectInstance>()) {
        const auto instance = records.GetLocalSO<WorldObjectInstanceBlueprintSO>(marker->instanceId);
        // Refuses an id without a record as well as a record of another zone. The null test has to
        // come first, since the second test reads the record.
        if (!instance || instance->zoneId != zoneId) {
            fmt::print("error: the marker {} marks the world object {}, which zone {} does not have\n",
                       marker->Object().Name(), marker->instanceId, zoneId);
            // Counted and not thrown, so that one run names all the faulty markers.
            ++faults;
            continue;
        }
        // The preview is an object of its own under "Previews", so the marker in the scene stays
        // as it was and can be compared with it.
        SceneObject* const object = manager.CreateObject(marker->Object().Name());
        object->SetParent(previews);
        auto& preview = object->AddComponent<ServerWorldObject>();
        // The record has to be set before the two calls below, which are not given it as an
        // argument.
        preview.instance = instance;
        preview.InitFromEditor();
        preview.UpdateView(&views);
        // An object may end up without a view. It then has no outline, but its marker still gets a
        // cross and is counted.
        if (preview.View())
            DrawVisualGuides(lines, *preview.View());
        // The cross lies flat, 2 units long each way and 0.2 above the marker's position.
        const Vec3 at = marker->Object().Position() + Vec3(0, 0.2f, 0);
        lines.AddLine(at - Vec3(1, 0, 0), at + Vec3(1, 0, 0), yellow);
        lines.AddLine(at - Vec3(0, 0, 1), at + Vec3(0, 0, 1), yellow);
        ++markers;
    }
    studio.SaveScreenshot(output);
    fmt::print("{} markers, {} areas\n", markers, areas.GetZoneAreas(zoneId).size());
    return faults == 0 ? 0 : 1;
}

// The snapshot component writes its picture into the engine's data folder by itself. The studio is
// therefore given a temporary data folder, from which the finished file is copied to the output
// path.
int SnapMap(const std::vector<std::string>& scenes, const std::string& output) {
    // The name follows from the output path: the same path gives the same folder, and different
    // paths normally give different ones.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("tolvaris-author-{}", std::hash<std::string>()(output));
    // The picture comes from the map camera's own target, so the studio's frame can be tiny.
    Studio studio(16, 16, folder.string());
    for (const std::string& scene : scenes)
        studio.Open(scene);
    const auto snapshots = studio.engine.Scenes().FindAll<MapCameraSnapshot>();
    if (snapshots.empty())
        throw UsageError("the scenes have no camera with a MapCameraSnapshot");
    studio.Settle(1);
    // Only the first snapshot found is rendered, even when the scenes have several.
    MapCameraSnapshot& snapshot = *snapshots.front();
    if (!snapshot.Object().RequireComponent<Camera>().Target())
        throw UsageError(fmt::format("the map camera {} has no textureSize, which is the size of the picture",
                                     snapshot.Object().Name()));
    Progress("rendering the map camera");
    snapshot.DoIt();
    // Read straight after DoIt returns, so DoIt must have finished writing the file by then. The
    // folder can be removed only after this copy.
    WriteOutput(output, ReadInput(folder / "Content/Maps/test.png"));
    std::filesystem::remove_all(folder);
    return 0;
}

// Poses one of the two models of the "ItemVisualTool" scene in the given visuals. An unknown class
// or visual ends the command without a picture; a pose that the model lacks only prints a note,
// and the status stays 0.
int DressHero(const std::string& className, const std::vector<std::string>& keys, bool listClips,
              const std::string& pose, const std::string& output) {
    const auto heroClass = ParseEnum<HeroClass>(className);
    // "Undefined" is a value of the enum too, so it could pass the parsing and has to be refused
    // separately.
    if (!heroClass || *heroClass == HeroClass::Undefined)
        throw UsageError(fmt::format("{} is no class of hero", className));
    Studio studio(768, 1024);
    Progress("dressing the hero");
    studio.Open("ItemVisualTool");
    SceneManager& scenes = studio.engine.Scenes();
    scenes.FindObject("Tool", Inactive::Include)->SetActive(false);
    // The tool dresses a model named "Female" as a mage, any other as a warrior.
    const bool isMage = *heroClass == HeroClass::Mage;
    SceneObject* model = scenes.FindObject(isMage ? "Female" : "Male", Inactive::Include);
    // Both models are in the scene; the one not wanted is hidden so that it does not show in the
    // picture. A Hunter takes "Male", like a Warrior.
    scenes.FindObject(isMage ? "Male" : "Female", Inactive::Include)->SetActive(false);
    model->SetPosition({0, 0.6f, 0});

    // The search includes inactive objects because the "Tool" object has just been switched off.
    auto& tool = *scenes.FindAll<ItemVisualTool>(Inactive::Include).at(0);
    const auto visuals = scenes.GetAssets().Load<ItemVisualsCollection>("data/ItemVisuals");
    for (const std::string& key : keys) {
        const auto visual = visuals->GetTyped(key);
        if (!visual)
            throw UsageError(fmt::format("there is no item visual {}", key));
        tool.ToggleItem(visual);
    }
    // Called once, after the last toggle, so that the model is brought up to date with the whole
    // set of items.
    tool.Refresh();

    Animator* animator = model->GetComponentInChildren<Animator>();
    // A model without an animator or a controller leaves the list of names empty, which leads to
    // the message about no clips below.
    const AnimatorController* controller = animator ? animator->Controller() : nullptr;
    std::vector<std::string> names;
    if (controller)
        for (const AnimationClip& clip : controller->clips) {
            if (listClips)
                fmt::print("clip {} ({} s)\n", clip.name, clip.duration);
            names.push_back(clip.name);
        }
    // A match means that the list was filled from the animator's controller, so the animator
    // cannot be null here.
    if (std::ranges::find(names, pose) != names.end())
        animator->Play(pose);
    else if (names.empty())
        fmt::print("{} has no animation clips: it stands as it was made\n", model->Name());
    else
        fmt::print("{} has no clip {}, only {}: it stands in its stance\n", model->Name(), pose,
                   fmt::join(names, ", "));
    // A single frame applies the pose while the clip is still close to its start; more frames
    // would carry it further on.
    studio.engine.RunFrame();
    studio.SaveScreenshot(output);
    return 0;
}

// Selects the extra step that DrawArt takes between settling and saving. Outlines has none, as its
// scene is drawn as it stands.
enum class Art { Outlines, Customization, Wheel };

int DrawArt(Art art, const std::string& scene, const std::string& output) {
    Studio studio(800, 800);
    studio.Open(scene);
    SceneManager& scenes = studio.engine.Scenes();
    studio.Settle();
    Progress("rendering");
    if (art == Art::Customization) {
        const auto handlers = scenes.FindAll<CustomizationHandler>(Inactive::Include);
        if (handlers.empty())
            throw UsageError(fmt::format("{} has no CustomizationHandler", scene));
        // Composes the texture first; the loop below looks for the result among the renderers'
        // overrides. Only the first handler of the scene is used.
        handlers.front()->ApplyCustomizations();
        // The composed body texture itself, as the handler gives it to its renderers.
        for (const Ref<Renderer>& renderer : handlers.front()->Object().GetComponentsInChildren<Renderer>())
            if (const TexturePtr composed = renderer->Overrides().GetTexture("_MainTex")) {
                // Saves the texture in its own size, not a view of the scene, and returns at the
                // first renderer that has one. The screenshot below is therefore never taken for
                // this kind.
                studio.SavePicture(studio.engine.Rendering().Device().ReadBack(*composed), output);
                return 0;
            }
        throw UsageError(fmt::format("the CustomizationHandler of {} has no renderers", scene));
    } else if (art == Art::Wheel) {
        const auto wheels = scenes.FindAll<WheelTesting3D>(Inactive::Include);
        if (wheels.empty())
            throw UsageError(fmt::format("{} has no WheelTesting3D", scene));
        // The slices are built here by hand, for every wheel in the scene, before the frames that
        // lead up to the screenshot.
        for (const Ref<WheelTesting3D>& wheel : wheels)
            wheel->CreateWheelSlices();
    }
    // Outlines come a moment after they are enabled.
    studio.Settle(0.3);
    studio.SaveScreenshot(output);
    return 0;
}

} // namespace

// The option values live in shared pointers because parsing fills them after this function has
// returned; the closures hold copies of the pointers. The action is captured by reference, so it
// must outlive the parsing.
void AddPictureCommands(CLI::App& app, Action& action) {
    auto* placement =
        app.add_subcommand("placement", "Draw a zone's placement markers, areas, grid points and paths from above");
    auto placementScenes = std::make_shared<std::vector<std::string>>();
    auto zone = std::make_shared<std::int64_t>(1);
    auto world = std::make_shared<std::string>("sandbox/world");
    auto ground = std::make_shared<bool>(false);
    auto placementTo = std::make_shared<std::string>();
    // Not required: without scenes the picture still has the zone's areas, and with --ground the
    // game's own scene.
    placement->add_option("scenes", *placementScenes, "Authoring scene files of the zone, with its markers");
    placement->add_option("--zone", *zone, "The zone's id")->capture_default_str();
    placement->add_option("--world", *world, "The game data of the world objects that the markers mark")
        ->capture_default_str();
    placement->add_flag("--ground", *ground, "Draw the game's scene of the zone beneath");
    placement->add_option("-o,--out", *placementTo, "The PNG")->required();
    placement->callback([=, &action] {
        // The pointers are read when the action runs, so it sees the parsed values and not the
        // defaults set above.
        action = [=] { return DrawPlacement(*placementScenes, *zone, *world, *ground, *placementTo); };
    });

    auto* map = app.add_subcommand("map", "Render scenes through their MapCameraSnapshot camera (PNG)");
    auto mapScenes = std::make_shared<std::vector<std::string>>();
    auto mapTo = std::make_shared<std::string>();
    map->add_option("scenes", *mapScenes, "Scene files or the game's scenes (Zone_1)")->required();
    map->add_option("-o,--out", *mapTo, "The PNG")->required();
    map->callback([=, &action] { action = [=] { return SnapMap(*mapScenes, *mapTo); }; });

    auto* item = app.add_subcommand("item", "Dress a hero of a class in item visuals and take its picture");
    auto className = std::make_shared<std::string>();
    auto keys = std::make_shared<std::vector<std::string>>();
    auto clips = std::make_shared<bool>(false);
    auto pose = std::make_shared<std::string>("Idle");
    auto itemTo = std::make_shared<std::string>();
    item->add_option("class", *className, "Warrior, Mage or Hunter")->required();
    item->add_option("visuals", *keys, "Keys of data/ItemVisuals; a later one of a slot replaces an earlier");
    item->add_flag("--clips", *clips, "List the model's animation clips");
    item->add_option("--pose", *pose, "The clip to pose the model at, from its start")->capture_default_str();
    item->add_option("-o,--out", *itemTo, "The PNG")->required();
    item->callback([=, &action] { action = [=] { return DressHero(*className, *keys, *clips, *pose, *itemTo); }; });

    // Each call makes its own pair of strings, so the three commands do not share a scene or an
    // output path.
    const auto addArt = [&](const char* name, const char* description, Art art) {
        auto* command = app.add_subcommand(name, description);
        auto scene = std::make_shared<std::string>();
        auto to = std::make_shared<std::string>();
        command->add_option("scene", *scene, "A scene file")->required();
        command->add_option("-o,--out", *to, "The PNG")->required();
        command->callback([=, &action] { action = [=] { return DrawArt(art, *scene, *to); }; });
    };
    addArt("outlines", "Render a scene's OutlineHandlers (PNG)", Art::Outlines);
    addArt("customization", "Compose a scene's CustomizationHandlers and render them (PNG)", Art::Customization);
    addArt("wheel", "Build a scene's 3D skill-wheel prototype and render it (PNG)", Art::Wheel);
}

} // namespace tolvaris::author
