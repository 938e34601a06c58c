#pragma once

#include "engine/platform/Math.h"
#include "engine/scene/Component.h"
#include "game/ui/popups/IPopupStack.h"

#include <vector>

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
    /// Where it draws, in screen pixels: its root, unless that only spans the screen for what it holds, and each part
    /// that it holds, with what stands out of it such as a close button over its corner. One whose parts stand apart
    /// tells each part alone, so that what lies between them is left free.
    virtual std::vector<Rect> ShownRects() const;

protected:
    /// The opening animation, for a view that wants a duration of its own.
    Task<> ScaleIn(float duration);

private:
    IPopupViewManager* viewManager = nullptr;
};

/// The least that a popup's template needs.
class ExamplePopupView final : public PopupViewBase {};

} // namespace tolvaris
