/*
 * Keeps the open popups in order, gives the top one the focus, and lays one of two dims under it.
 * Push and Pop change the entries before they wait for any animation, so callers see the new stack
 * at once. Clear instead marks its entries and removes them after the hiding, and the other
 * operations pass over marked ones. A popup that leaves is hidden first and disposed of
 * afterwards.
 */
#include "game/ui/popups/PopupStack.h"

#include "core/ScopeGuard.h"
#include "game/ui/popups/PopupBackgroundView.h"
#include "game/ui/popups/PopupViewBase.h"

#include <algorithm>
#include <iterator>

namespace tolvaris {

// A child counts only while it is active and has height, and `within` leaves out the popup that is
// its ancestor or itself.
std::vector<Rect> OpenPopupFaces(const SceneObject& layer, const SceneObject* within) {
    std::vector<Rect> faces;
    for (const Ref<SceneObject>& popup : layer.Children())
        if (popup->IsActiveInHierarchy() && popup->LocalScale().y > 0 && !popup->GetComponent<PopupBackgroundView>() &&
            !(within && within->IsWithin(*popup)))
            if (const PopupViewBase* const view = popup->GetComponent<PopupViewBase>())
                std::ranges::copy(view->ShownRects(), std::back_inserter(faces));
    return faces;
}

bool HudGivesWayOn(const SceneObject& layer) {
    return std::ranges::any_of(layer.Children(), [](const Ref<SceneObject>& popup) {
        // Most popups of the layer are closed: that is told without looking through their components.
        if (!popup->IsActiveInHierarchy() || !(popup->LocalScale().y > 0))
            return false;
        const PopupViewBase* const view = popup->GetComponent<PopupViewBase>();
        return view && view->HudGivesWay();
    });
}

void PopupStack::OnLoaded() {
    activeBackground = backgroundView;
    inactiveBackground = backgroundView2;
    subscriptions += backgroundView->clicked.ForwardTo(outsideClicked);
    subscriptions += backgroundView2->clicked.ForwardTo(outsideClicked);
}

void PopupStack::OnDestroyed() {
    popupStack.clear();
}

bool PopupStack::Contains(const IPopupPresenter* presenter) const {
    return std::ranges::any_of(popupStack, [&](const Entry& entry) { return entry.presenter == presenter; });
}

IPopupPresenter* PopupStack::OpenTop() const {
    // A top entry that is being cleared gives null even if others lie beneath, so Pop and Close
    // then do nothing.
    return popupStack.empty() || popupStack.back().isClearing ? nullptr : popupStack.back().presenter.Get();
}

void PopupStack::SwapBackgrounds(float alphaScale) {
    // The incoming dim goes above all siblings, and Push then puts its popup above that. In the
    // other order the dim would cover the popup and take its taps.
    inactiveBackground->Object().SetAsLastSibling();
    activeBackground->FadeOut();
    inactiveBackground->SetActive(true, alphaScale);
    std::swap(activeBackground, inactiveBackground);
}

Task<> PopupStack::Push(Ref<IPopupPresenter> presenter) {
    if (!popupStack.empty())
        popupStack.back().presenter->SetFocus(false);
    popupStack.push_back({presenter});
    SwapBackgrounds(presenter->BackgroundTargetScale());
    presenter->SetFocus(true);
    presenter->View().Root().SetAsLastSibling();
    co_await presenter->Show();
    // Raised only after the opening animation, when the popup has long been counted and may even
    // have been closed again.
    popupPushed.Raise(presenter);
}

Task<> PopupStack::Pop() {
    // This reference keeps the presenter alive once its entry is gone.
    const Ref<IPopupPresenter> popped = OpenTop();
    if (!popped)
        co_return;
    popupStack.pop_back();
    SwapBackgrounds(popped->BackgroundTargetScale());
    // With no open popup left, the dim that was just brought in is turned back too, so both end up
    // faded out.
    if (!OpenTop())
        activeBackground->FadeOut();

    co_await HideAndDispose(popped);

    // Asked again after the wait, since popups may have come or gone during the animation.
    if (const Ref<IPopupPresenter> top = OpenTop()) {
        // Ordered first: a popup may close itself as soon as it has the focus again.
        top->View().Root().SetAsLastSibling();
        inactiveBackground->Object().SetAsLastSibling();
        top->SetFocus(true);
    }
}

Task<> PopupStack::Close(Ref<IPopupPresenter> presenter) {
    return presenter == OpenTop() ? Pop() : Task<>();
}

Task<> PopupStack::Dismiss(Ref<IPopupPresenter> presenter) {
    if (presenter == OpenTop())
        return Pop();
    // An entry under Clear is left to it, so that the popup is not hidden and disposed of twice.
    const auto isOpen = [&](const Entry& entry) { return entry.presenter == presenter && !entry.isClearing; };
    return std::erase_if(popupStack, isOpen) > 0 ? HideAndDispose(presenter) : Task<>();
}

Task<> PopupStack::HideAndDispose(Ref<IPopupPresenter> presenter) {
    try {
        co_await presenter->Hide();
    } catch (...) {
        // Off the stack, it is nobody's to dispose of but ours.
        presenter->Dispose();
        // The caller still learns of the failure, but `popupPopped` is not raised for this popup.
        throw;
    }
    popupPopped.Raise(presenter);
    presenter->Dispose();
}

Task<> PopupStack::Clear() {
    std::vector<Ref<IPopupPresenter>> cleared;
    // Marks and collects in one step, so a second Clear during the first takes only popups pushed
    // since.
    for (Entry& entry : popupStack)
        if (!std::exchange(entry.isClearing, true))
            cleared.push_back(entry.presenter);
    activeBackground->FadeOut();

    {
        // Removes exactly the collected popups, even when a hide fails. If A and B are being
        // cleared and C is pushed meanwhile, Count is 3 until the hiding ends and 1 after it.
        const ScopeGuard remove([&] {
            for (const Ref<IPopupPresenter>& presenter : cleared)
                std::erase_if(popupStack, [&](const Entry& entry) { return entry.presenter == presenter; });
        });
        std::vector<Task<>> hides;
        for (const Ref<IPopupPresenter>& presenter : cleared) {
            // Every hide is started before any is waited for, so they run side by side. Here
            // `popupPopped` comes as the hiding starts, not after it as in HideAndDispose.
            hides.push_back(presenter->Hide());
            popupPopped.Raise(presenter);
        }
        co_await WhenAll(hides);
    }
    for (const Ref<IPopupPresenter>& presenter : cleared)
        presenter->Dispose();
}

} // namespace tolvaris
