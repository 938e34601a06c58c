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
    /// Whether the parts of the HUD that a player needs only to get about the world give way while it is open, as they
    /// do under a card: a panel that the player deals with for a while, such as a trader's, has the screen to itself
    /// and what it shows above it.
    bool HudGivesWay() const { return hudGivesWay; }

protected:
    /// The opening animation, for a view that wants a duration of its own.
    Task<> ScaleIn(float duration);

private:
    bool hudGivesWay = false;
    SCENE_MEMBERS(PopupViewBase, Component, hudGivesWay)

    IPopupViewManager* viewManager = nullptr;
};

/// The least that a popup's template needs.
class ExamplePopupView final : public PopupViewBase {};

} // namespace tolvaris
