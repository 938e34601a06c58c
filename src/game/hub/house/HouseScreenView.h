/*
 * Binds the house menu's buttons to the scene for HouseScreenPresenter to follow; showing and
 * hiding come from ScreenViewBase.
 */
#pragma once

#include "game/hub/house/HouseScreenPresenter.h"

namespace tolvaris {

class HouseScreenView final : public ScreenViewBase, public IHouseScreenView {
    void OnLoaded() override;

    Ref<Button> backButton, craftButton, buildButton, missionButton, minionButton;
    SCENE_MEMBERS(HouseScreenView, Component, backButton, craftButton, buildButton, missionButton, minionButton)
};

} // namespace tolvaris
