/*
 * Declares the scene component for the talents screen, whose one widget is the back button that
 * OnLoaded connects to the event.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/talents/TalentsScreenPresenter.h"

namespace tolvaris {

class Button;

class TalentsScreenView final : public Component, public ITalentsScreenView {
public:
    Task<> Show() override;
    Task<> Hide() override;

private:
    void OnLoaded() override;

    Ref<Button> backButton;
    SCENE_MEMBERS(TalentsScreenView, Component, backButton)
};

} // namespace tolvaris
