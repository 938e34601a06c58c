// The yardstick of the start and memory figures: the game's window and graphics context, cleared each frame and
// nothing more, until it is closed or stopped.

#include "engine/platform/Platform.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string_view>

int main() {
    using namespace tolvaris;
    const char* const driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    Platform platform({.graphics = offscreen ? GraphicsMode::Offscreen : GraphicsMode::Window, .handleSignals = true});
    while (!platform.IsExitRequested()) {
        platform.BeginFrame();
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        platform.Present();
    }
}
