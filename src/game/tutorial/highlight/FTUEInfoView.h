#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "game/overlay/IFTUEManager.h"

namespace tolvaris {

class Image;
class Label;

/// The card that says what to tap.
class FTUEInfoView final : public Component {
public:
    /// `overrideY` is a height above the screen's middle. Takes over from a Hide that is still shrinking.
    void Show(const std::string& title, const std::string& message, const Sprite& picture,
              FTUEMessagePlacement placement, std::optional<float> overrideY);
    void Hide();

private:
    Ref<Label> titleLabel, messageLabel;
    Ref<Image> icon;
    /// From the side of the screen to the card's pivot.
    float sideMargin = 0;
    /// From the middle of the screen to the top and bottom placements.
    float yOffset = 0;
    float appearTime = 0.3f;
    Ease appearEase = Ease::OutBack;
    float disappearTime = 0.2f;
    Ease disappearEase = Ease::InBack;
    SCENE_MEMBERS(FTUEInfoView, Component, titleLabel, messageLabel, icon, sideMargin, yOffset, appearTime, appearEase,
                  disappearTime, disappearEase)
};

} // namespace tolvaris
