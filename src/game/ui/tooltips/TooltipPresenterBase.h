#pragma once

#include "core/Event.h"

namespace tolvaris {

/// A tooltip's own view interface derives from this virtually.
class ITooltipView : public virtual RefCounted {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void HideAndDestroy() = 0;

    /// The last finger was lifted. A view that is destroyed drops the handlers.
    Event<> release;
};

/// Base of every tooltip's presenter.
class TooltipPresenterBase : public virtual RefCounted {
protected:
    explicit TooltipPresenterBase(Ref<ITooltipView> view) : baseView(std::move(view)) {}

    /// Shows the view, and destroys it on its release. Until then the view keeps this presenter alive.
    void ShowUntilRelease();

private:
    void OnRelease();

    Ref<ITooltipView> baseView;
    Subscription releaseSubscription;
};

} // namespace tolvaris
