/*
 * Supplies a screen that has nothing but a way back: the view raises backClicked, and the
 * presenter turns that into a change to the screen class `Parent`.
 */
#pragma once

#include "game/hub/ScreenViewBase.h"

namespace tolvaris {

class Button;

class IPlaceholderScreenView : public virtual IScreenView {
public:
    Event<> backClicked;
};

/// A screen whose only working control leads back to the screen `Parent`.
template <class Parent>
class PlaceholderScreenPresenter : public IScreenPresenter {
public:
    // In the initializers `view` is the parameter, so the subscription does not depend on the
    // order of the members.
    PlaceholderScreenPresenter(Ref<IPlaceholderScreenView> view, ScreenManager& screenManager)
        : view(view), back(screenManager.ChangeScreenOn<Parent>(view->backClicked)) {}

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }

private:
    Ref<IPlaceholderScreenView> view;
    Subscription back;
};

class PlaceholderScreenView : public ScreenViewBase, public IPlaceholderScreenView {
    void OnLoaded() override;

    Ref<Button> backButton;
    SCENE_MEMBERS(PlaceholderScreenView, Component, backButton)
};

} // namespace tolvaris
