// Loaded into a program with LD_PRELOAD, it writes the monotonic clock's nanoseconds to the file descriptor in
// TOLVARIS_FIRST_FRAME_FD once the program's first frame is on the screen. Both the game and the bare window are
// measured this way, so neither carries code for it.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool reported = false;
    swap(window);
    if (reported)
        return;
    reported = true;
    const char* const fd = std::getenv("TOLVARIS_FIRST_FRAME_FD");
    if (!fd)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length =
        std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
    [[maybe_unused]] const auto written = write(std::atoi(fd), line, static_cast<std::size_t>(length));
}
