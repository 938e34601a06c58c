#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace tolvaris {

class Input;
class Platform;
struct PlatformSettings;

/// The system window with its OpenGL ES 3.0 context, which stays current for as long as the window lives.
class Window {
public:
    /// Throws `PlatformError`.
    explicit Window(const PlatformSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 PixelSize() const { return pixelSize; }
    bool IsScreenKeyboardShown() const;
    /// Hands the system's pending events to the platform and its input.
    void PumpEvents(Platform& platform);
    void Present();

private:
    void Open(const PlatformSettings& settings);
    void Close();
    void Measure();
    void Translate(const SDL_Event& event, Platform& platform);
    void TranslateMouseButton(const SDL_Event& event, Input& input) const;
    void TranslateFinger(const SDL_Event& event, Input& input);
    Vec2 ToPixels(int x, int y) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    Vec2 pixelSize{};
    float pixelsPerPoint = 1;
    /// The system's id of each finger that is down, at the index that the game knows it by.
    std::vector<std::optional<std::int64_t>> fingers;
};

} // namespace tolvaris
