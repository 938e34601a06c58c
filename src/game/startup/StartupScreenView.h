/*
 * Declares the scene component for the start screen, which is reached through IStartupScreenView.
 * Steps that may take time, such as showing, hiding, judging the server's answer or asking for
 * consent, are tasks that the caller can await, while the retry count and the failure text are set
 * at once.
 */
#pragma once

#include "game/startup/StartupScreenPresenter.h"
#include "game/state/blueprints/ServerInfoGate.h"

namespace tolvaris {

class ConfirmationPopupView;
class Label;
class ProgressBarView;
class TermsAndPrivacyPopup;

/// The start screen. There is no popup stack yet, so it shows its two popups itself.
class StartupScreenView final : public ViewBase, public IStartupScreenView {
public:
    // Not part of IStartupScreenView, so it has to be called on the concrete view.
    void Initialize(const GlobalConfigs& configs);

    Task<> Show(CancellationToken ct) override;
    Task<> Hide(CancellationToken ct) override;
    IProgressBarView& GetProgressBarView() const override;
    Task<bool> HandleServerInfoResponse(Response<ServerInfoDto> serverInfoResponse) override;
    void SetRetryCount(int count) override;
    void ShowFailure(std::string_view what, int count) override;
    void ClearFailure() override;
    Task<> ShowTermsAndPrivacyPopup() override;

private:
    /// Ends when the player has confirmed it.
    Task<> ShowMessage(std::string title, std::string message);

    Ref<ProgressBarView> progressBarView;
    Ref<Label> retryCountText;
    Ref<Label> versionText;
    Ref<SceneObject> backgroundImage;
    Ref<ConfirmationPopupView> messagePopupView;
    Ref<TermsAndPrivacyPopup> termsAndPrivacyPopup;
    // Lists just the six references; `gate` and `promptTcs` below are run-time state and stay out
    // of the list.
    SCENE_MEMBERS(StartupScreenView, Component, progressBarView, retryCountText, versionText, backgroundImage,
                  messagePopupView, termsAndPrivacyPopup)

    std::optional<ServerInfoGate> gate;
    CompletionSource<> promptTcs;
};

} // namespace tolvaris
