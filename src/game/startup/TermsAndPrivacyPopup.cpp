/*
 * Turns clicks into results: the agree button completes the task behind WaitForAgree, and a link
 * in the label opens one of two pages.
 */
#include "game/startup/TermsAndPrivacyPopup.h"

#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace tolvaris {

void TermsAndPrivacyPopup::OnLoaded() {
    subscriptions += agreeButton->clicked.Subscribe(this, &TermsAndPrivacyPopup::OnAgreeClicked);
}

void TermsAndPrivacyPopup::OnAgreeClicked() {
    // A second click finds the answer already set and leaves it, but still raises agreeClicked.
    answer.TrySetResult();
    agreeClicked.Raise();
}

void TermsAndPrivacyPopup::OnPointerClick(const Pointer& pointer) {
    const std::optional<std::string> link = label->LinkAt(pointer.position);
    if (!link)
        return;
    Log::Info("Link clicked: {}", *link);
    linkClicked.Raise(*link);
    GetPlatform().OpenUrl(*link == "terms" ? termsUrl : privacyUrl);
}

} // namespace tolvaris
