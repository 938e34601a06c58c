/*
 * Runs the engine offscreen for the authoring commands and carries their files in and out.
 * Building a Studio registers the components, which has to happen before Open loads a scene that
 * uses them. Scenes add up in one engine, and pictures leave it through SavePicture and
 * WriteOutput. Files that cannot be read or written become a UsageError.
 */
#include "author/Studio.h"

#include "author/RoadLook.h"
#include "authoring/AuthoringComponents.h"
#include "core/Errors.h"
#include "core/Files.h"
#include "core/Guid.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/app/GameComponents.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/world/zones/ZoneController.h"

#include <cstdio>
#include <fstream>

namespace tolvaris::author {

void Progress(std::string_view what) {
    fmt::print("{}...\n", what);
    // Output to a pipe is buffered, so without the flush the line could appear only after the work
    // it announces.
    std::fflush(stdout);
}

std::string ReadInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError(fmt::format("cannot read {}", path.string()));
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteOutput(const std::filesystem::path& path, std::string_view bytes) {
    // A bare name such as "out.png" has no parent, and there is then no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw UsageError(fmt::format("cannot write {}", path.string()));
    fmt::print("wrote {}\n", path.string());
}

TemporaryFolder::TemporaryFolder()
    : path(std::filesystem::temp_directory_path() / fmt::format("tolvaris-author-{}", Guid::NewGuid().ToString())) {
    std::filesystem::create_directories(path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path, ignored);
}

// The clock starts at a fixed moment, so what scenes take from it does not depend on when the
// command is run.
Studio::Studio(int width, int height, std::string dataFolder)
    : engine({.platform = {.graphics = GraphicsMode::Offscreen,
                           .width = width,
                           .height = height,
                           .dataFolder = std::move(dataFolder)},
              .virtualClock = DateTime::FromCivil(2024, 1, 1),
              .drawEveryFrame = false}) {
    RegisterGameComponents(engine.Scenes().Registry());
    RegisterAuthoringComponents(engine.Scenes().Registry());
    engine.Scenes().Registry().Add<RoadLook>();
}

// The ending decides: "Zone_1" is looked up among the game's resources, "world/Zone_1.xml" is read
// from disk. Each call ends by showing all zones loaded so far, not just the new one.
void Studio::Open(const std::string& scene) {
    // A zone hands its look to the manager of the game's graphics as it loads.
    if (!engine.Scenes().Find<GlobalGraphicsManager>(Inactive::Include)) {
        // Added only while no manager is found, so opening several scenes does not load a second
        // one.
        engine.GetResources().Add("scenes/AuthorGraphics.xml", R"(<Scene><Use template="GlobalGraphics"/></Scene>)");
        engine.Scenes().Load("AuthorGraphics");
    }
    if (!scene.ends_with(".xml")) {
        if (!engine.GetResources().Exists("scenes/" + scene + ".xml"))
            throw UsageError(fmt::format("the game has no scene {}", scene));
        engine.Scenes().Load(scene);
    } else {
        // The counter gives each file a new resource name, Authored1 and then Authored2, so files
        // with the same name in different folders do not clash.
        const std::string name = fmt::format("Authored{}", ++opened);
        engine.GetResources().Add("scenes/" + name + ".xml", ReadInput(scene));
        try {
            engine.Scenes().Load(name);
        } catch (const Error& error) {
            // The engine knows the scene only by its made-up name, so the user's path is put in
            // front of the message.
            throw UsageError(fmt::format("{}: {}", scene, error.what()));
        }
    }
    // A zone waits for the world to show it; here nobody else would.
    for (const Ref<ZoneController>& zone : engine.Scenes().FindAll<ZoneController>(Inactive::Include))
        zone->Show();
}

void Studio::SavePicture(const Bitmap& picture, const std::filesystem::path& path) {
    WriteOutput(path, picture.ToPng());
}

void Studio::SaveScreenshot(const std::filesystem::path& path) {
    SavePicture(engine.Screenshot(), path);
}

} // namespace tolvaris::author
