#pragma once

#include "core/Event.h"
#include "core/Task.h"

namespace tolvaris {

class IPopupViewManager;
class SceneObject;

class IPopupView : public virtual RefCounted {
public:
    /// The object that the stack orders and the animations scale.
    virtual SceneObject& Root() const = 0;
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
    virtual void SetFocus(bool hasFocus) = 0;
    virtual void Destroy() = 0;
    /// The manager that made the view, to which Destroy returns it.
    virtual void SetViewManager(IPopupViewManager* manager) = 0;
};

class IPopupPresenter : public virtual RefCounted {
public:
    virtual Task<> Show() = 0;
    virtual Task<> Hide() = 0;
    virtual void SetFocus(bool hasFocus) = 0;
    virtual IPopupView& View() const = 0;
    /// How dark the dim under the popup is, from 0 (none) to 1.
    virtual float BackgroundTargetScale() const = 0;
    /// Called by the stack once the popup is hidden.
    virtual void Dispose() = 0;
};

/// The open popups, of which the top one has the focus.
/// Each operation changes the stack at once; its task ends when the animations have.
class IPopupStack {
public:
    virtual ~IPopupStack() = default;

    /// A tap on the dim. Every subscriber hears it, so a presenter should check its focus.
    Event<> outsideClicked;
    Event<IPopupPresenter*> popupPushed;
    Event<IPopupPresenter*> popupPopped;

    virtual int Count() const = 0;
    virtual bool Contains(const IPopupPresenter* presenter) const = 0;
    virtual Task<> Push(Ref<IPopupPresenter> presenter) = 0;
    /// Closes whichever popup is on top.
    virtual Task<> Pop() = 0;
    /// Closes this popup if it is on top, and otherwise does nothing.
    virtual Task<> Close(Ref<IPopupPresenter> presenter) = 0;
    /// Closes this popup even if another has been pushed over it.
    virtual Task<> Dismiss(Ref<IPopupPresenter> presenter) = 0;
    /// Closes the popups that are open now. They still count until all are hidden.
    virtual Task<> Clear() = 0;
};

} // namespace tolvaris
