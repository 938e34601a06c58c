#pragma once

#include "game/ui/popups/IPopupStack.h"

namespace tolvaris {

/// Base of every popup's presenter. Disposal drops `subscriptions`, destroys the view, and ends each wait that was
/// made with MakeAnswer, so nobody waits for ever on a popup that was cleared away.
class PopupPresenterBase : public IPopupPresenter {
public:
    Task<> Show() override { return baseView->Show(); }
    Task<> Hide() override { return baseView->Hide(); }
    void SetFocus(bool value) override;
    IPopupView& View() const override { return *baseView; }
    float BackgroundTargetScale() const override { return 1; }
    void Dispose() final;

    /// A closing popup keeps the focus that it had.
    bool HasFocus() const { return hasFocus; }
    bool IsDisposed() const { return disposed; }

protected:
    explicit PopupPresenterBase(Ref<IPopupView> view) : baseView(std::move(view)) {}

    /// Runs once, before the view is destroyed and the waits end.
    virtual void OnDisposed() {}

    /// The popup's answer, a member named `answer` that its wait operation hands out. Disposal gives `cancelValue`
    /// unless the popup has answered by then.
    template <class T>
    CompletionSource<T> MakeAnswer(T cancelValue) {
        const CompletionSource<T> source;
        openWaits.push_back([source, cancelValue] { source.TrySetResult(cancelValue); });
        return source;
    }

    /// The answer of a popup that only tells that it is done: disposal gives it, at the latest.
    CompletionSource<> MakeAnswer();

    Subscriptions subscriptions;

private:
    Ref<IPopupView> baseView;
    std::vector<std::function<void()>> openWaits;
    bool hasFocus = false;
    bool disposed = false;
};

/// Base of a popup whose only answer is that it has closed. A tap outside it closes it, and so does whatever else its
/// presenter subscribes to `Close`.
class ClosablePopupPresenter : public PopupPresenterBase {
public:
    /// Takes the popup off its stack and answers. A popup without the focus, one under another, stays as it is.
    void Close();

protected:
    ClosablePopupPresenter(IPopupStack& popupStack, Ref<IPopupView> view);

    IPopupStack& popupStack;
    /// What the popup's wait operation hands out.
    const CompletionSource<> answer = MakeAnswer();
};

/// Shows a view that needs no logic.
class NopPopupPresenter final : public PopupPresenterBase {
public:
    explicit NopPopupPresenter(Ref<IPopupView> view) : PopupPresenterBase(std::move(view)) {}
};

} // namespace tolvaris
