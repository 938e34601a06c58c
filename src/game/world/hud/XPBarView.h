#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "game/world/hud/XPBarPresenter.h"

namespace tolvaris {

class Image;
class Label;

/// A gain within a level glides and flashes; any other change shows at once.
class XPBarView final : public Component, public IXPBarView {
public:
    void UpdateXP(int level, int xp, int maxXP) override;

private:
    void OnLoaded() override;

    Ref<Label> label;
    Ref<Image> fillImage;
    SCENE_MEMBERS(XPBarView, Component, label, fillImage)

    int currentLevel = 0;
    int currentXP = 0;
    float currentFill = -1;
    Color startColor;
    Tween glide, flash;
};

} // namespace tolvaris
