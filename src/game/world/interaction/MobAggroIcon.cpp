/*
 * Scales the icon in and out, with one tween at a time.
 */
#include "game/world/interaction/MobAggroIcon.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"

namespace tolvaris {

void MobAggroIcon::Show(const Sprite& sprite) {
    icon->SetSprite(sprite);
    // A hide still running would otherwise deactivate the icon when it completes.
    animation.Kill();
    SetActive(true);
    animation = TweenScale(root, 1, 0.4f).SetEase(Ease::InOutBounce);
}

void MobAggroIcon::Hide() {
    animation.Kill();
    animation = TweenScale(root, 0, 0.3f).OnComplete([this] { SetActive(false); });
}

} // namespace tolvaris
