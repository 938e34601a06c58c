#pragma once

#include "engine/scene/Component.h"
#include "game/ui/navigation/ScreenManager.h"

// Campaign and Reputation have no content yet, and nothing leads to them.

namespace tolvaris {

class Button;

class IPlaceholderScreenView : public virtual IScreenView {
public:
    Event<> backClicked;
};

/// A screen whose Back returns to the quest log.
class PlaceholderScreenPresenter : public IScreenPresenter {
public:
    PlaceholderScreenPresenter(Ref<IPlaceholderScreenView> view, ScreenManager& screenManager);

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override { return view->Hide(); }

private:
    Ref<IPlaceholderScreenView> view;
    Subscription back;
};

class PlaceholderScreenView : public Component, public IPlaceholderScreenView {
public:
    Task<> Show() override;
    Task<> Hide() override;

private:
    void OnLoaded() override;

    Ref<Button> backButton;
    SCENE_MEMBERS(PlaceholderScreenView, Component, backButton)
};

class CampaignScreenPresenter final : public PlaceholderScreenPresenter {
public:
    using PlaceholderScreenPresenter::PlaceholderScreenPresenter;
};

class ReputationScreenPresenter final : public PlaceholderScreenPresenter {
public:
    using PlaceholderScreenPresenter::PlaceholderScreenPresenter;
};

class CampaignScreenView final : public PlaceholderScreenView {
    SCENE_MEMBERS(CampaignScreenView, PlaceholderScreenView)
};

class ReputationScreenView final : public PlaceholderScreenView {
    SCENE_MEMBERS(ReputationScreenView, PlaceholderScreenView)
};

} // namespace tolvaris
