/*
 * Writes the settings popup's values into its labels and buttons, and passes button clicks on as
 * events. The setters only format text and keep no copy of the value, so a click by itself changes
 * nothing on screen: the new value shows once a setter is called with it.
 */
#include "game/hub/settings/SettingsPopupView.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/SimpleButton.h"

#include <fmt/core.h>

namespace tolvaris {
namespace {

// Runs opposite to the number: 1 is High and 3 is Low. Any other scale shows as a question mark
// rather than failing.
std::string_view ResolutionName(int scale) {
    switch (scale) {
    case 1: return "High";
    case 2: return "Medium";
    case 3: return "Low";
    default: return "?";
    }
}

} // namespace

void SettingsPopupView::OnLoaded() {
    subscriptions += fpsButton->clicked.ForwardTo(fpsClicked);
    subscriptions += resolutionButton->clicked.ForwardTo(resolutionClicked);
    subscriptions += resetPositionButton->clicked.ForwardTo(resetPositionClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
    subscriptions += fullEnergyButton->clicked.ForwardTo(fullEnergyClicked);
    subscriptions += fullIdleButton->clicked.ForwardTo(fullIdleClicked);
}

void SettingsPopupView::SetResolutionScale(int scale) {
    resolutionLabel->SetText(fmt::format("Resolution: {}", ResolutionName(scale)));
}

void SettingsPopupView::SetFPS(int fps) {
    fpsLabel->SetText(fmt::format("FPS: {}", fps));
}

void SettingsPopupView::SetInfo(std::int64_t userId, const std::string& externalUserId,
                                const std::string& blueprintHash) {
    // Gives two lines, for example "User: 42 / abc" above the platform's version and the blueprint
    // hash.
    infoLabel->SetPlainText(
        fmt::format("User: {} / {}\nVersion: {} / {}", userId, externalUserId, GetPlatform().Version(), blueprintHash));
}

void SettingsPopupView::SetFullIdleStatus(bool status) {
    fullIdleButton->SetLabel(status ? "Full Idle: On" : "Full Idle: Off");
}

void SettingsPopupView::SetFullEnergyStatus(bool status) {
    fullEnergyButton->SetLabel(status ? "Full Energy: On" : "Full Energy: Off");
}

} // namespace tolvaris
