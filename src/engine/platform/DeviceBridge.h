#pragma once

#include "core/Event.h"
#include "engine/platform/Math.h"

#include <string>
#include <string_view>

namespace tolvaris {

/// The part of a window that nothing covers, in pixels from its top left corner.
struct VisibleFrame {
    int top = 0, bottom = 0, left = 0, right = 0;

    int Height() const { return bottom - top; }
};

struct DisplayMetrics {
    int heightPixels = 0, widthPixels = 0;
    float density = 1;
    int densityDpi = 160;
};

/// One of the operating system's own views.
struct DeviceView {
    VisibleFrame windowVisibleDisplayFrame;
    DeviceView* rootView = nullptr;
    Event<> globalLayout;
};

struct DeviceWindow {
    DeviceView* decorView = nullptr;
};

/// What a phone tells of the activity that the game runs in. Any of its objects may be missing.
struct DeviceActivity {
    static constexpr int contentViewId = 0x01020002;

    DeviceWindow* window = nullptr;
    /// The view that the engine draws into.
    DeviceView* playerView = nullptr;
    DeviceView* contentView = nullptr;
    DisplayMetrics displayMetrics;
    int statusBarHeight = 0;
    int navigationBarHeight = 0;
};

/// The way to a phone's windows and views. On a desktop one view fills the screen, and no keyboard covers it unless a
/// test says so.
class DeviceBridge {
public:
    DeviceBridge();
    DeviceBridge(const DeviceBridge&) = delete;
    DeviceBridge& operator=(const DeviceBridge&) = delete;

    /// The system's own log, as tag and message.
    Event<std::string, std::string> systemLog;
    DeviceActivity* currentActivity = &activity;

    Rect SafeArea() const { return {Vec2(0), screenSize}; }
    /// Empty on devices that do not report it; the visible frame still tells.
    Rect keyboardArea;

    int KeyboardHeight() const { return keyboardHeight; }
    void SetKeyboardHeight(int pixels);
    void SetScreenSize(Vec2 pixels);

private:
    void LayOut();

    Vec2 screenSize{0};
    int keyboardHeight = 0;
    DeviceView view;
    DeviceWindow window;
    DeviceActivity activity;
};

} // namespace tolvaris
