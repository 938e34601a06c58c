/*
 * Runs the preview with the art components registered before any input is loaded.
 */
#include "engine/Engine.h"
#include "game/art/ArtComponents.h"
#include "tests/preview/Preview.h"

int main(int argc, char** argv) {
    using namespace tolvaris;
    return RunPreview(argc, argv, [](Engine& engine) { RegisterArtComponents(engine.Scenes().Registry()); });
}
