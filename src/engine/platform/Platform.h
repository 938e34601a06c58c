#pragma once

#include "core/Cancellation.h"
#include "core/Errors.h"
#include "core/Event.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tolvaris {

class DeviceBridge;
class Window;

enum class GraphicsMode {
    Window,    ///< A window on the user's display.
    Offscreen, ///< Real pixels without a display.
    None,      ///< Everything but rasterising; needs no graphics driver.
};

struct PlatformSettings {
    GraphicsMode graphics = GraphicsMode::None;
    std::string title = "Tolvaris";
    std::string version = "0.0.0";
    /// A window shrinks, keeping its shape, to what fits the display.
    int width = 540;
    int height = 960;
    /// Created if missing. Empty keeps the preferences in memory.
    std::string dataFolder;
    /// Whether SIGINT and SIGTERM ask for an orderly exit.
    bool handleSignals = false;
};

/// There is no display or no graphics context; the message is meant for the player.
class PlatformError : public Error {
public:
    using Error::Error;
};

/// The device: its screen, input, storage and the application's life cycle.
class Platform {
public:
    /// Throws `PlatformError`.
    explicit Platform(PlatformSettings platformSettings = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Where this user's saved data belongs on this system.
    static std::string DefaultDataFolder(const std::string& applicationName);
    static constexpr bool IsMobile() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }

    Input& GetInput() { return input; }
    Preferences& GetPreferences() { return preferences; }
    GraphicsMode GetGraphicsMode() const { return settings.graphics; }
    const std::string& DataFolder() const { return settings.dataFolder; }
    const std::string& Version() const { return settings.version; }

    /// In pixels, the unit of all input positions.
    Vec2 ScreenSize() const;
    bool IsScreenKeyboardShown() const;
    DeviceBridge& Bridge() const { return *bridge; }
    /// Frames a second that a real-time loop does not exceed; 0 is no cap.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond);
    /// The 3D view is drawn at the screen's size divided by this; widgets stay sharp.
    int ResolutionDivisor() const { return resolutionDivisor; }
    void SetResolutionDivisor(int divisor);

    /// Opens an http(s) link in the browser (only when there is a window). Anything else is refused and logged.
    bool OpenUrl(std::string_view url);
    /// Values that accompany a crash report.
    void SetCrashMetadata(std::string_view key, std::string_view value);
    const std::map<std::string, std::string, std::less<>>& CrashMetadata() const { return crashMetadata; }

    /// Gathers the system's events and starts the input's frame.
    void BeginFrame();
    /// Shows what was drawn.
    void Present();

    bool IsPaused() const { return paused; }
    /// Raises `pauseChanged`, then saves the preferences when pausing.
    void SetPaused(bool value);
    /// Asks the frame loop to end after this frame.
    void RequestExit() { exitRequested = true; }
    bool IsExitRequested() const { return exitRequested; }
    /// Raises `exiting`, cancels the exit token and saves the preferences; only the first call does anything.
    void Exit();
    CancellationToken ExitToken() const { return exitSource.Token(); }

    Event<bool> pauseChanged;
    Event<> lowMemory;
    Event<> exiting;
    Event<std::string> urlOpened;

private:
    PlatformSettings settings;
    Input input;
    Preferences preferences;
    std::unique_ptr<Window> window;
    std::unique_ptr<DeviceBridge> bridge;
    CancellationSource exitSource;
    std::map<std::string, std::string, std::less<>> crashMetadata;
    int targetFrameRate = 60;
    int resolutionDivisor = 1;
    bool paused = false;
    bool exitRequested = false;
    bool exited = false;
};

} // namespace tolvaris
