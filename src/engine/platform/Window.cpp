/*
 * Opens an SDL window with an OpenGL ES context and turns SDL's events into the engine's own. The
 * constructor sets hints, starts SDL's video and lets `Open` create the window and context; a
 * failure there releases what exists and throws. `PumpEvents` then sends each event through
 * `Translate` to the input or the platform and measures the window again. Positions leave here in
 * pixels from the bottom left, so the mouse and finger paths both flip SDL's y with the last
 * measured size.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Platform.h"

#include <SDL.h>

#include <algorithm>

#if __has_feature(address_sanitizer)
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace tolvaris {
namespace {

/// Lives while the graphics driver starts, so that the leak checker reports the game's leaks and not the driver's.
struct DriverLeakExemption {
#if __has_feature(address_sanitizer)
    /// An unloaded driver would take the last pointers to its caches with it.
    ~DriverLeakExemption() {
        // RTLD_NOLOAD finds only libraries that are already in memory, and RTLD_NODELETE pins them
        // there, so a later unload has no effect. Returning 0 moves on to the next library.
        const auto keepLoaded = [](dl_phdr_info* library, std::size_t, void*) {
            dlopen(library->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        };
        dl_iterate_phdr(keepLoaded, nullptr);
    }

    // Exempts what this thread allocates while it lives. As a member it goes after the
    // destructor's body, so the `dlopen` calls are covered too.
    __lsan::ScopedDisabler neverFreedByTheDriver;
#endif
};

// Belongs right after the SDL call that failed, since SDL keeps only the latest message.
[[noreturn]] void Fail(const std::string& what) {
    throw PlatformError(what + ": " + SDL_GetError());
}

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_F1: return Key::F1;
    // SDL numbers a character key by its character, so V is 118, and `Key` has to share those
    // numbers. Codes up to Delete, 127, pass through the cast; é at 233 or the unknown key 0 gives
    // nothing.
    default: return code > 0 && code <= SDLK_DELETE ? std::optional(static_cast<Key>(code)) : std::nullopt;
    }
}

void TranslateKey(const SDL_KeyboardEvent& event, Input& input) {
    const std::optional<Key> key = ToKey(event.keysym.sym);
    if (!key)
        return;
    const bool down = event.state == SDL_PRESSED;
    const bool control = (event.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    // A paste arrives as text in place of the press of V. Outside text input the same press goes
    // on as a key event, and the release of V does so in both cases.
    if (down && control && key == Key::V && input.IsTextInputActive()) {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        input.Inject(TextEvent{text ? text.get() : ""});
        return;
    }
    input.Inject(KeyEvent{*key, down, (event.keysym.mod & KMOD_SHIFT) != 0, control});
}

// Shrinks but never enlarges. A 1080 by 1920 window on a display with 1920 by 1040 usable gets
// min(1, 1.78, 0.94 * 1040 / 1920) = 0.509 and opens at 549 by 977. Without known bounds the size
// stays as asked.
float ScaleToFitDisplay(int width, int height) {
    constexpr float roomForTitleBar = 0.94f;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    return std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                     roomForTitleBar * static_cast<float>(usable.h) / static_cast<float>(height)});
}

} // namespace

Window::Window(const PlatformSettings& settings) {
    [[maybe_unused]] const DriverLeakExemption exemption;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A touch would otherwise come in twice, as a finger and as a simulated mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The GL ES library is linked directly, so the context must come from EGL on every video driver.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (settings.graphics == GraphicsMode::Offscreen) {
        // The override priority also beats a driver chosen through the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // An offscreen window before this one left its driver behind, which would hide this one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("No display is available");
    try {
        Open(settings);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws.
        Close();
        throw;
    }
}

Window::~Window() {
    Close();
}

void Window::Open(const PlatformSettings& settings) {
    const bool visible = settings.graphics == GraphicsMode::Window;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL quietly falls back to a driver whose window nobody would ever see.
    if (visible && (driver == "offscreen" || driver == "dummy") && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr)
        throw PlatformError("No display is available: start the game from a desktop session, or run it offscreen");

    // These attributes shape the window and context at their creation, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Marks what glass must leave alone, such as the hero where he is the nearest solid thing.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const float scale = visible ? ScaleToFitDisplay(settings.width, settings.height) : 1;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              static_cast<int>(static_cast<float>(settings.width) * scale),
                              static_cast<int>(static_cast<float>(settings.height) * scale),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
        Fail("Could not open an OpenGL ES 3.0 window");
    context = SDL_GL_CreateContext(window);
    if (context == nullptr)
        Fail("The graphics driver does not offer OpenGL ES 3.0");
    if (visible) {
        SDL_SetWindowMinimumSize(window, 180, 320);
        SDL_GL_SetSwapInterval(1);
    }
    // Gives `PixelSize` a true value before the first `PumpEvents`.
    Measure();
}

// Copes with a half-opened window. The context goes before its window, and both before the video
// system. The pointers are not reset, so this runs once per window: from the failing constructor
// or from the destructor.
void Window::Close() {
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On a high-density display the drawable has more pixels than the window has points: 1440 pixels
// over 720 points make `pixelsPerPoint` 2. The floors of 1 keep the size positive and the division
// defined.
void Window::Measure() {
    int width = 0;
    int height = 0;
    int widthInPoints = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    SDL_GetWindowSize(window, &widthInPoints, nullptr);
    pixelSize = Vec2(std::max(width, 1), std::max(height, 1));
    pixelsPerPoint = pixelSize.x / static_cast<float>(std::max(widthInPoints, 1));
}

bool Window::IsScreenKeyboardShown() const {
    return SDL_IsScreenKeyboardShown(window) == SDL_TRUE;
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

void Window::PumpEvents(Platform& platform) {
    const bool wantsText = platform.GetInput().IsTextInputActive();
    // SDL is told only of a change, not in every call.
    if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE))
        wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Translate(event, platform);
    // Comes after the loop, so positions translated in a batch use the size from before any resize
    // in it.
    Measure();
}

void Window::Translate(const SDL_Event& event, Platform& platform) {
    Input& input = platform.GetInput();
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: platform.RequestExit(); break;
    case SDL_APP_LOWMEMORY: platform.lowMemory.Raise(); break;
    case SDL_APP_WILLENTERBACKGROUND: platform.SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: platform.SetPaused(false); break;
    // Any window event reads the current flag, so minimizing and restoring need no cases of their
    // own.
    case SDL_WINDOWEVENT: platform.SetPaused((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0); break;
    case SDL_MOUSEMOTION:
        input.Inject(PointerEvent{PointerAction::Move, mousePointerId, ToPixels(event.motion.x, event.motion.y)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateMouseButton(event, input); break;
    case SDL_MOUSEWHEEL: input.Inject(WheelEvent{event.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(event, input); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(event.key, input); break;
    case SDL_TEXTINPUT: input.Inject(TextEvent{event.text.text}); break;
    // Text that an input method is still composing; `true` sets it apart from finished text.
    case SDL_TEXTEDITING: input.Inject(TextEvent{event.edit.text, true}); break;
    default: break;
    }
}

void Window::TranslateMouseButton(const SDL_Event& event, Input& input) const {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        input.Inject(PointerEvent{down ? PointerAction::Down : PointerAction::Up, mousePointerId,
                                  ToPixels(event.button.x, event.button.y)});
        break;
    case SDL_BUTTON_RIGHT: input.Inject(MouseButtonEvent{MouseButton::Right, down}); break;
    case SDL_BUTTON_MIDDLE: input.Inject(MouseButtonEvent{MouseButton::Middle, down}); break;
    case SDL_BUTTON_X1: input.Inject(MouseButtonEvent{MouseButton::Fourth, down}); break;
    case SDL_BUTTON_X2: input.Inject(MouseButtonEvent{MouseButton::Fifth, down}); break;
    default: break;
    }
}

// Gives each finger the lowest free index and keeps it there until it lifts. With fingers A and B
// at 0 and 1, lifting A empties slot 0; the next finger takes 0 while B stays 1. Slots are emptied
// but not erased, as erasing would renumber the fingers still down. A move or lift of an unknown
// finger is dropped.
void Window::TranslateFinger(const SDL_Event& event, Input& input) {
    const std::optional<std::int64_t> systemId = event.tfinger.fingerId;
    auto slot = std::ranges::find(fingers, systemId);
    PointerAction action = event.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
    if (slot == fingers.end()) {
        if (event.type != SDL_FINGERDOWN)
            return;
        action = PointerAction::Down;
        slot = std::ranges::find(fingers, std::optional<std::int64_t>());
        if (slot == fingers.end())
            slot = fingers.emplace(slot);
    }
    *slot = action == PointerAction::Up ? std::nullopt : systemId;
    // SDL gives finger positions as shares of the window, 0 to 1 from the top left, so they scale
    // by pixels directly, without `pixelsPerPoint`.
    const Vec2 position = Vec2(event.tfinger.x, 1 - event.tfinger.y) * pixelSize;
    input.Inject(PointerEvent{action, static_cast<int>(slot - fingers.begin()), position});
}

// From points below the top edge to pixels above the bottom: at 2 pixels per point and 1280 pixels
// of height, y = 100 becomes 1280 - 200 = 1080.
Vec2 Window::ToPixels(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerPoint, pixelSize.y - static_cast<float>(y) * pixelsPerPoint};
}

} // namespace tolvaris
