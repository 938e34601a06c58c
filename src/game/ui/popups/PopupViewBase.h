#pragma once

#include "engine/scene/Component.h"
#include "game/ui/popups/IPopupStack.h"

namespace tolvaris {

/// Base of every popup's view: it grows into place and shrinks away.
/// A popup's own view interface derives `virtual IPopupView`.
class PopupViewBase : public Component, public virtual IPopupView {
public:
    SceneObject& Root() const override { return Object(); }
    Task<> Show() override;
    Task<> Hide() override;
    void SetFocus(bool) override {}
    void Destroy() override;
    void SetViewManager(IPopupViewManager* manager) override { viewManager = manager; }

protected:
    /// The opening animation, for a view that wants a duration of its own.
    Task<> ScaleIn(float duration);

private:
    IPopupViewManager* viewManager = nullptr;
};

/// The least that a popup's template needs.
class ExamplePopupView final : public PopupViewBase {};

} // namespace tolvaris
