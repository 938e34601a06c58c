/*
 * Draws the level text and the fill of the experience bar, and compares each update with the last
 * one to choose between a glide and an immediate change.
 */
#include "game/world/hud/XPBarView.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetTweens.h"

namespace tolvaris {

void XPBarView::OnLoaded() {
    // Each flash ends on this colour. Read at flash time instead, it could be the tint of a flash
    // still running.
    startColor = fillImage->GetColor();
}

void XPBarView::UpdateXP(int level, int xp, int maxXP) {
    label->SetText(maxXP == 0 ? fmt::format("LVL {}", level) : fmt::format("LVL {} - {} / {} XP", level, xp, maxXP));
    // 50 of 200 gives 0.25; experience beyond the maximum stays at 1.
    const float fill = maxXP == 0 ? 1 : Clamp01(static_cast<float>(xp) / static_cast<float>(maxXP));

    if (level == currentLevel && xp > currentXP) {
        glide.Kill();
        flash.Kill();
        glide = TweenScaleX(fillImage, fill, 1).SetDelay(0.1f);
        flash = TweenSequence(fillImage)
                    .Append(TweenColor(fillImage, Color::White(), 0.3f))
                    .Append(TweenColor(fillImage, startColor, 1.2f));
    } else if (fill != currentFill) {
        // The level and the experience each report a change, and the second report must not cut the glide short.
        glide.Kill();
        fillImage->Object().SetLocalScale({fill, 1, 1});
    }
    currentLevel = level;
    currentXP = xp;
    currentFill = fill;
}

} // namespace tolvaris
