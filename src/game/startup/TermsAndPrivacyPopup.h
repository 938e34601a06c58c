#pragma once

#include "engine/ui/PointerHandlers.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;

/// Asks for agreement on the first start. The link "terms" opens the terms of service, any other the privacy policy.
class TermsAndPrivacyPopup final : public PopupViewBase, public IPressHandler {
public:
    Event<std::string> linkClicked;
    Event<> agreeClicked;

    Task<> WaitForAgree() const { return answer.GetTask(); }

private:
    void OnLoaded() override;
    void OnPointerClick(const Pointer& pointer) override;
    void OnAgreeClicked();

    Ref<Button> agreeButton;
    Ref<Label> label;
    std::string privacyUrl;
    std::string termsUrl;
    SCENE_MEMBERS(TermsAndPrivacyPopup, PopupViewBase, agreeButton, label, privacyUrl, termsUrl)

    const CompletionSource<> answer;
};

} // namespace tolvaris
