/*
 * Declares the popup's view, which is driven through ISettingsPopupView and holds references to
 * the widgets that its setters write to.
 */
#pragma once

#include "game/hub/settings/SettingsPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class SimpleButton;

class SettingsPopupView final : public PopupViewBase, public ISettingsPopupView {
public:
    void SetResolutionScale(int scale) override;
    void SetFPS(int fps) override;
    void SetInfo(std::int64_t userId, const std::string& externalUserId, const std::string& blueprintHash) override;
    void SetFullIdleStatus(bool status) override;
    void SetFullEnergyStatus(bool status) override;
    void SetNotificationWarning(bool showWarning) override { notificationWarning->SetActive(showWarning); }

private:
    void OnLoaded() override;

    // No method here assigns these references and the setters use them unchecked, so they must be
    // bound before OnLoaded or a setter runs.
    Ref<Label> infoLabel, fpsLabel, resolutionLabel;
    Ref<Button> fpsButton, resolutionButton, resetPositionButton, closeButton;
    Ref<SimpleButton> fullEnergyButton, fullIdleButton;
    Ref<SceneObject> notificationWarning;
    // Names each widget reference declared above, so a new one has to be added here too.
    SCENE_MEMBERS(SettingsPopupView, PopupViewBase, infoLabel, fpsLabel, resolutionLabel, fpsButton, resolutionButton,
                  resetPositionButton, closeButton, fullEnergyButton, fullIdleButton, notificationWarning)
};

} // namespace tolvaris
