/*
 * Binds the hub screen's buttons and its reward object to the scene, and shows or hides the whole
 * screen through ScreenViewBase.
 */
#pragma once

#include "game/hub/HubScreenPresenter.h"
#include "game/hub/ScreenViewBase.h"

namespace tolvaris {

class Button;

class HubScreenView final : public ScreenViewBase, public IHubScreenView {
public:
    // Dereferences the scene reference, so it may be called only once discordRewardRoot has been
    // filled.
    void SetDiscordRewardActive(bool active) override { discordRewardRoot->SetActive(active); }

private:
    void OnLoaded() override;

    Ref<Button> backButton, eventButton, newsButton, leaderboardsButton, questLogButton, settingsButton, arenaButton;
    Ref<SceneObject> discordRewardRoot;
    SCENE_MEMBERS(HubScreenView, Component, backButton, eventButton, newsButton, leaderboardsButton, questLogButton,
                  settingsButton, arenaButton, discordRewardRoot)
};

} // namespace tolvaris
