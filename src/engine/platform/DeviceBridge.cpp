/*
 * Stands in for a phone's activity on a desktop, with one view in every role.
 */
#include "engine/platform/DeviceBridge.h"

namespace tolvaris {

DeviceBridge::DeviceBridge() {
    // These pointers lead into the object itself, which is why it cannot be copied.
    view.rootView = window.decorView = activity.playerView = activity.contentView = &view;
    activity.window = &window;
}

void DeviceBridge::SetKeyboardHeight(int pixels) {
    if (std::exchange(keyboardHeight, pixels) != pixels)
        LayOut();
}

void DeviceBridge::SetScreenSize(Vec2 pixels) {
    if (std::exchange(screenSize, pixels) != pixels)
        LayOut();
}

void DeviceBridge::LayOut() {
    // A 1080 by 1920 screen with a 600 pixel keyboard leaves a visible bottom of 1320.
    const glm::ivec2 size(screenSize);
    activity.displayMetrics.widthPixels = size.x;
    activity.displayMetrics.heightPixels = size.y;
    view.windowVisibleDisplayFrame = {.bottom = size.y - keyboardHeight, .right = size.x};
    view.globalLayout.Raise();
}

} // namespace tolvaris
