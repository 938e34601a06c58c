/*
 * Ties the window, input, preferences and device bridge into one life cycle. A frame starts with
 * BeginFrame, which gathers exit signals and window events, and ends with Present. An exit signal
 * only sets a flag, which BeginFrame turns into an exit request; Exit then tells listeners,
 * cancels the token and saves. Without a window, the same calls work from the settings alone.
 */
#include "engine/platform/Platform.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>

namespace tolvaris {
namespace {

// A signal handler can reach nothing but a global.
std::atomic<bool> exitSignalled = false;

void OnExitSignal(int signal) {
    exitSignalled = true;
    // A second signal ends a process that hangs.
    std::signal(signal, SIG_DFL);
}

Preferences OpenPreferences(const std::string& dataFolder) {
    if (dataFolder.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error)
        Log::Error("Could not create the data folder {}: {}", dataFolder, error.message());
    // Leftovers go before the preferences are opened. A folder that could not be created is only
    // logged, and the store still opens.
    if (const int removed = RemoveUnfinishedWrites(dataFolder))
        Log::Info("Removed {} unfinished file writes of an earlier run", removed);
    return Preferences(dataFolder + "/preferences.txt");
}

bool IsWebLink(std::string_view url) {
    // The parameter is unsigned so that UTF-8 bytes above 127 don't turn negative and count as
    // control characters.
    const auto isControlOrSpace = [](unsigned char c) { return c <= ' ' || c == 127; };
    return (url.starts_with("https://") || url.starts_with("http://")) && std::ranges::none_of(url, isControlOrSpace);
}

} // namespace

// `settings` is declared before `preferences`, so the data folder is in place when the preferences
// open.
Platform::Platform(PlatformSettings platformSettings)
    : settings(std::move(platformSettings)), preferences(OpenPreferences(settings.dataFolder)),
      bridge(std::make_unique<DeviceBridge>()) {
    if (settings.width <= 0 || settings.height <= 0)
        throw PlatformError("The screen size must be positive");
    if (settings.graphics != GraphicsMode::None)
        window = std::make_unique<Window>(settings);
    // Handlers come last: if the window throws, the destructor won't run to take them down.
    if (settings.handleSignals) {
        std::signal(SIGINT, OnExitSignal);
        std::signal(SIGTERM, OnExitSignal);
    }
}

Platform::~Platform() {
    // Catches values set after Exit, or when Exit was never called; with nothing changed it writes
    // nothing.
    preferences.Save();
    if (settings.handleSignals) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
}

std::string Platform::DefaultDataFolder(const std::string& applicationName) {
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", applicationName.c_str()), SDL_free);
    if (!path)
        throw PlatformError(std::string("There is no folder for saved data: ") + SDL_GetError());
    // SDL ends the path with a separator, which parent_path strips: "/data/app/" becomes
    // "/data/app".
    return std::filesystem::path(path.get()).parent_path().string();
}

Vec2 Platform::ScreenSize() const {
    return window ? window->PixelSize() : Vec2(settings.width, settings.height);
}

bool Platform::IsScreenKeyboardShown() const {
    return bridge->KeyboardHeight() > 0 || (window && window->IsScreenKeyboardShown());
}

void Platform::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = std::max(framesPerSecond, 0);
}

void Platform::SetResolutionDivisor(int divisor) {
    resolutionDivisor = std::clamp(divisor, 1, 8);
}

bool Platform::OpenUrl(std::string_view url) {
    if (!IsWebLink(url)) {
        Log::Warning("Refused to open a link that is not http(s)");
        return false;
    }
    const std::string link(url);
    // In the other graphics modes no browser starts, but `urlOpened` is still raised and the
    // answer is true.
    if (settings.graphics == GraphicsMode::Window && SDL_OpenURL(link.c_str()) != 0) {
        Log::Warning("Could not open {}: {}", link, SDL_GetError());
        return false;
    }
    urlOpened.Raise(link);
    return true;
}

void Platform::SetCrashMetadata(std::string_view key, std::string_view value) {
    crashMetadata.insert_or_assign(std::string(key), std::string(value));
}

void Platform::BeginFrame() {
    // The exchange clears the flag, so one signal makes one request.
    if (settings.handleSignals && exitSignalled.exchange(false))
        RequestExit();
    // Pumping precedes the input's frame, so events injected here count in this frame, and the
    // bridge gets the size as it stands after them.
    if (window)
        window->PumpEvents(*this);
    input.BeginFrame();
    bridge->SetScreenSize(ScreenSize());
}

void Platform::Present() {
    if (window)
        window->Present();
}

void Platform::SetPaused(bool value) {
    if (paused == value)
        return;
    paused = value;
    // Listeners run before the save, so preferences they set on pausing are written too.
    pauseChanged.Raise(value);
    if (value)
        preferences.Save();
}

void Platform::Exit() {
    // Marked before `exiting` is raised, so a listener that calls Exit again returns at once. The
    // save comes last to include what listeners stored.
    if (std::exchange(exited, true))
        return;
    exitRequested = true;
    exiting.Raise();
    exitSource.Cancel();
    preferences.Save();
}

} // namespace tolvaris
