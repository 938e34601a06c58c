/*
 * Renders scenes and templates offscreen into one picture. RunPreview parses the options and hands
 * them to Draw, which creates the engine, opens each input, lays the template objects out in a
 * grid, aims a camera, runs the engine for a while and saves the screenshot. Scenes load straight
 * into the scene manager, so only templates take part in the grid. Arrange and Fit both measure
 * through CornersOf and BoxAround, using the same pitch, so that the grid lies square to the
 * fitted camera. Failures travel through the log, which decides the exit code.
 */
#include "tests/preview/Preview.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneNode.h"
#include "tests/preview/PreviewOptions.h"

namespace tolvaris {
namespace {

/// Loads a scene and answers null, or makes a template's objects.
Ref<SceneObject> Open(Engine& engine, std::string input) {
    constexpr std::string_view sceneFolder = "scenes/";
    if (input.ends_with(".xml")) {
        const std::string xml = ReadFile(input);
        // The file's text is registered as a resource under a name made from its path, without the
        // extension, so that from here on it is handled like an asset path.
        input = fmt::format("{}Preview{}", sceneFolder, std::hash<std::string>()(input));
        engine.GetResources().Add(input + ".xml", xml);
    }
    Assets& assets = engine.Scenes().GetAssets();
    // A name that is no template as it stands is tried as a scene: "Hall" becomes "scenes/Hall".
    if (!assets.HasTemplate(input))
        input.insert(0, sceneFolder);
    const AnyTemplate source = assets.LoadAnyTemplate(input);
    if (source.Root()->element != "Scene")
        return engine.Scenes().InstantiateObject(source);
    // Load takes the name without the folder, so "scenes/Hall" is passed as "Hall".
    engine.Scenes().Load(input.substr(sceneFolder.size()));
    return nullptr;
}

std::vector<Vec3> CornersOf(const std::vector<Ref<Renderer>>& renderers) {
    std::vector<Vec3> corners;
    for (const Ref<Renderer>& renderer : renderers)
        renderer->AppendSolidTriangles(corners);
    // Callers read the first point, so the list must not be empty. Without triangles, a box 3 wide
    // and 3 high stands in.
    if (corners.empty())
        corners = {{-1.5f, -1, 0}, {1.5f, 2, 0}};
    return corners;
}

/// The box around points as seen from a direction: its lowest and its highest corner.
std::pair<Vec3, Vec3> BoxAround(const std::vector<Vec3>& points, const Quat& viewing) {
    const Quat toView = glm::inverse(viewing);
    // Starts from a real point; starting from zero would pull the origin into every box.
    std::pair box(toView * points.front(), toView * points.front());
    for (const Vec3& point : points)
        box = {glm::min(box.first, toView * point), glm::max(box.second, toView * point)};
    return box;
}

/// Stands the models in rows across the view, each facing the viewer.
void Arrange(const std::vector<Ref<SceneObject>>& models, const PreviewOptions& options) {
    const Quat viewing = FromEuler({options.pitch, 0, 0});
    // The minimum keeps the division by cell.x below valid, even for a model without width.
    Vec2 cell(0.01f);
    for (const Ref<SceneObject>& model : models) {
        model->SetActive(true);
        model->SetEulerAngles({0, 180 + options.turn, 0});
        // Measured after turning, since the turn changes the width seen. Only the size of the box
        // is used, so the model's current position does not matter.
        const auto [low, high] = BoxAround(CornersOf(model->GetComponentsInChildren<Renderer>()), viewing);
        cell = glm::max(cell, Vec2(high - low) * 1.15f);
    }
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    // Chooses columns so that the grid has roughly the shape of the picture. Six models in cells 1
    // wide and 2 high at 540x960 give sqrt(6 * 0.5625 * 2) = 2.6, so 3 columns and 2 rows. Without
    // models it is 0, but then the loop below never divides by it.
    const auto columns =
        static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<float>(models.size()) * aspect * cell.y / cell.x)));
    // With 3 columns, model 4 lands in column 1 of row 1; the negative height makes rows grow
    // downward.
    for (std::size_t i = 0; i < models.size(); ++i)
        models[i]->SetPosition(viewing * Vec3(Vec2(i % columns, i / columns) * Vec2(cell.x, -cell.y), 0));
}

void Fit(Camera& camera, const PreviewOptions& options) {
    const Quat viewing = FromEuler({options.pitch, 0, 0});
    const auto [low, high] = BoxAround(CornersOf(camera.Scenes().FindAll<Renderer>()), viewing);
    const Vec3 half = (high - low) / 2.0f;
    camera.SetFieldOfView(options.fieldOfView.value_or(20));
    // Backs off until the near face of the box fits with a margin of 12 percent. Dividing the half
    // width by the aspect turns it into the height it needs. For half sizes 1, 2 and 0.5 at aspect
    // 0.5625 and 20 degrees: 0.5 + 1.12 * 2 / tan(10°) = 13.2.
    const float distance =
        half.z + 1.12f * std::max(half.y, half.x / camera.Aspect()) / std::tan(glm::radians(camera.FieldOfView()) / 2);
    camera.Object().SetRotation(viewing);
    // The box is in view space, so the position is worked out there and then turned into world
    // space.
    camera.Object().SetPosition(viewing * (low + half - Axis::forward * distance));
    camera.SetClipping(distance / 20, distance * 4);
    camera.SetBackground(Color::FromRgb(0x8fae86), Color::FromRgb(0xb9d6e6));
}

void AimCamera(SceneManager& scenes, const PreviewOptions& options) {
    if (options.camera.empty() && Camera::Main(scenes))
        return;
    auto& camera = scenes.CreateObject("Preview camera")->AddComponent<Camera>();
    camera.SetOrder(std::numeric_limits<int>::max());
    if (options.camera.empty())
        return Fit(camera, options);
    // ParsePreviewOptions lets through either no numbers or exactly six, so these indices exist.
    const std::vector<float>& numbers = options.camera;
    camera.SetFieldOfView(options.fieldOfView.value_or(camera.FieldOfView()));
    camera.Object().SetPosition({numbers[0], numbers[1], numbers[2]});
    camera.Object().LookAt({numbers[3], numbers[4], numbers[5]});
}

void Draw(const PreviewOptions& options, const std::function<void(Engine&)>& setUp) {
    Engine engine({.platform = {.graphics = GraphicsMode::Offscreen, .width = options.width, .height = options.height},
                   .virtualClock = DateTime(),
                   .drawEveryFrame = false});
    engine.Rendering().SetSmoothEdges(!options.roughEdges);
    // Runs before any input is opened, because loading may need the components it registers.
    if (setUp)
        setUp(engine);

    std::vector<Ref<SceneObject>> models;
    for (const std::string& input : options.inputs)
        if (const Ref<SceneObject> model = Open(engine, input); model && model->GetComponentInChildren<Renderer>())
            models.push_back(model);
    // The camera is aimed after this, since fitting measures the models where they finally stand.
    Arrange(models, options);
    AimCamera(engine.Scenes(), options);
    engine.RunFor(options.seconds);
    engine.SaveScreenshot(options.output);
    const DrawStats& stats = engine.Rendering().Stats();
    fmt::print("{}: {} triangles in {} draw calls\n", options.output, stats.triangles, stats.drawCalls);
}

} // namespace

int RunPreview(int argc, char** argv, const std::function<void(Engine&)>& setUp) {
    const auto parsed = ParsePreviewOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;

    bool failed = false;
    const Subscription printing = Log::PrintToConsole();
    // Both subscriptions are held in named variables so that they last until the drawing is over.
    // An error that is logged without being thrown still makes the exit code 1.
    const Subscription watching = Log::Listen([&](const LogEntry& entry) { failed |= entry.level >= LogLevel::Error; });
    try {
        Draw(std::get<PreviewOptions>(parsed), setUp);
    } catch (...) {
        Log::Exception();
    }
    return failed ? 1 : 0;
}

} // namespace tolvaris
