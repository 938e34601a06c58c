#pragma once

#include "core/Task.h"
#include "engine/platform/Math.h"

namespace tolvaris {

class ILoadingScreenView : public virtual RefCounted {
public:
    virtual Task<> Show(Color color) = 0;
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
    virtual bool IsFullyHidden() const = 0;
};

/// The cover that hides scene switches and waits. Of overlapping calls the latest wins.
class LoadingScreenPresenter final : public RefCounted {
public:
    explicit LoadingScreenPresenter(Ref<ILoadingScreenView> view) : view(std::move(view)) {}

    Task<> Show();
    Task<> Show(Color color);
    Task<> Hide();

    /// Changes with the call, ahead of the animation.
    bool IsShowing() const { return isShowing; }
    /// True once the cover has been gone for a moment.
    bool IsFullyHidden() const { return view->IsFullyHidden(); }

private:
    Ref<ILoadingScreenView> view;
    bool isShowing = false;
};

} // namespace tolvaris
