#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "game/overlay/IFTUEManager.h"

#include <functional>
#include <optional>
#include <vector>

namespace tolvaris {

class Image;
class Label;
class RectTransform;

/// The card that says what to tap.
class FTUEInfoView final : public Component {
public:
    /// `overrideY` is a height above the screen's middle. Takes over from a Hide that is still shrinking. While the
    /// card would cover one of `keepClear` (the most important first, each grown by `padding`), it stands above or
    /// below it instead, where it fits on the screen; it follows them as they move. It also keeps clear of what
    /// `alsoClearOf` gives in pixels, such as the hero, the most important first, of as many as it can while it stays
    /// clear of `keepClear`.
    void Show(const std::string& title, const std::string& message, const Sprite& picture,
              FTUEMessagePlacement placement, std::optional<float> overrideY,
              std::vector<Ref<RectTransform>> keepClear = {}, float padding = 0,
              std::function<std::vector<Rect>()> alsoClearOf = {});
    void Hide();

private:
    void OnUpdate() override;
    /// The height above the middle, nearest `placed`, at which the card covers none of `keepClear` and as many of the
    /// first of `alsoClearOf` as it can.
    float ClearHeight();

    Ref<Label> titleLabel, messageLabel;
    Ref<Image> icon;
    /// From the side of the content's column, which the card's parent spans, to the card's pivot.
    float sideMargin = 0;
    /// From the middle of the screen to the top and bottom placements.
    float yOffset = 0;
    float appearTime = 0.3f;
    Ease appearEase = Ease::OutBack;
    float disappearTime = 0.2f;
    Ease disappearEase = Ease::InBack;
    SCENE_MEMBERS(FTUEInfoView, Component, titleLabel, messageLabel, icon, sideMargin, yOffset, appearTime, appearEase,
                  disappearTime, disappearEase)

    std::vector<Ref<RectTransform>> keepClear;
    float keepClearPadding = 0;
    std::function<std::vector<Rect>()> alsoClearOf;
    /// Where the placement puts the card, from the side and above the middle.
    Vec2 placed{0};
};

} // namespace tolvaris
