#pragma once

#include "engine/anim/Tweens.h"

// The tweens of widgets. Those of position, rotation and scale in Tweens.h work on widgets too.

namespace tolvaris {

class CanvasGroup;
class Graphic;
class Image;
class ProgressBar;
class RectTransform;

Tween TweenColor(Graphic* graphic, Color to, float duration);
/// Of the alpha alone; started after a colour tween, it decides the alpha and leaves the rest to that one.
Tween TweenFade(Graphic* graphic, float to, float duration);
Tween TweenFade(CanvasGroup* group, float to, float duration);
Tween TweenFill(Image* image, float to, float duration);
Tween TweenBar(ProgressBar* bar, float to, float duration);
Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration);
Tween TweenSizeDelta(RectTransform* rect, Vec2 to, float duration);
/// Leaves the width to the content or the layout.
Tween TweenHeight(RectTransform* rect, float to, float duration);

} // namespace tolvaris
