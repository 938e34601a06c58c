/*
 * Shows the start screen: a drifting background, the progress bar, a line for failures, and the
 * boxes that the player has to answer. Initialize must run first, because it creates the gate that
 * judges the server's answer and connects the message box's button. A message is shown by
 * ShowMessage, which waits on a task source until that button completes it. The gate gets the same
 * method as a callback, so its messages wait for the player too.
 */
#include "game/startup/StartupScreenView.h"

#include "core/Enum.h"
#include "engine/anim/Tweens.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/startup/GlobalConfigs.h"
#include "game/startup/ProgressBarView.h"
#include "game/startup/TermsAndPrivacyPopup.h"
#include "game/ui/popups/ConfirmationPopupView.h"

namespace tolvaris {
namespace {

constexpr float driftDistance = 80;
constexpr float driftSeconds = 4;

} // namespace

void StartupScreenView::Initialize(const GlobalConfigs& configs) {
    gate.emplace(GetPlatform().GetPreferences(), configs.version, configs.minorVersion);
    versionText->SetText(configs.ClientVersionWithMinor() + ' ' + EnumName(configs.currentEnvironment));
    // The handler looks up the source when the button is pressed, so this one subscription serves
    // every later message, although ShowMessage replaces the source each time.
    subscriptions += messagePopupView->confirm.Subscribe([this] { promptTcs.TrySetResult(); });
}

Task<> StartupScreenView::Show(CancellationToken ct) {
    // The target is relative to the present position: an image at x = -40 drifts to 40. The
    // returned task is the progress bar's alone, so the caller does not wait four seconds for the
    // tweens.
    TweenLocalMoveX(backgroundImage, backgroundImage->LocalPosition().x + driftDistance, driftSeconds)
        .SetEase(Ease::InOutCubic);
    TweenScale(backgroundImage, 1, driftSeconds).SetEase(Ease::InOutCubic);
    return progressBarView->Show(ct);
}

Task<> StartupScreenView::Hide(CancellationToken ct) {
    return progressBarView->Hide(ct);
}

IProgressBarView& StartupScreenView::GetProgressBarView() const {
    return *progressBarView;
}

void StartupScreenView::SetRetryCount(int count) {
    ShowFailure("Failed to connect to server", count);
}

void StartupScreenView::ShowFailure(std::string_view what, int count) {
    retryCountText->SetText(fmt::format("{} ({})", what, count));
}

void StartupScreenView::ClearFailure() {
    retryCountText->SetText("");
}

Task<> StartupScreenView::ShowTermsAndPrivacyPopup() {
    co_await termsAndPrivacyPopup->Show();
    co_await termsAndPrivacyPopup->WaitForAgree();
    co_await termsAndPrivacyPopup->Hide();
}

Task<bool> StartupScreenView::HandleServerInfoResponse(Response<ServerInfoDto> serverInfoResponse) {
    if (!serverInfoResponse.IsSuccessful()) {
        co_await ShowMessage("Server error", "Please try again");
        co_return false;
    }
    const ServerInfoDto& info = *serverInfoResponse.result;
    const auto verdict = co_await gate->Check(info, std::bind_front(&StartupScreenView::ShowMessage, this));
    // An unsupported version leaves the stored setting as it was. Any other verdict saves it, even
    // one that does not let the player pass yet.
    if (verdict != ServerInfoGate::Verdict::UnsupportedVersion)
        GetPlatform().GetPreferences().SetInt("UseBlueprintCache", info.useBlueprintCache ? 1 : 0);
    co_return verdict == ServerInfoGate::Verdict::Passed;
}

Task<> StartupScreenView::ShowMessage(std::string title, std::string message) {
    // A new source is needed for each message, since a completed one would end the wait at once.
    // It is set before the box opens, so that a press during the opening is not lost.
    promptTcs = {};
    messagePopupView->Initialize(title, message, "Okay", "No", false, true);
    co_await messagePopupView->Show();
    co_await promptTcs.GetTask();
    co_await messagePopupView->Hide();
}

} // namespace tolvaris
