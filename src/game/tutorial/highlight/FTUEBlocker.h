#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

#include <functional>
#include <tuple>

namespace tolvaris {

class FTUEPointer;
class Image;
class RectTransform;

/// Dims the screen but for a window, which follows its target, and lets taps through only to that target.
class FTUEBlocker final : public Component {
public:
    /// The hole is `margin` larger than the control all round. The window that the shade leaves takes in what
    /// `inSight` gives in pixels too, such as the popup that holds the control with its crest, whose other parts still
    /// take no taps. The window stays whole on the screen, short of its edges where the control leaves room. The hand
    /// stays on the screen and off what `handKeepsOff` gives in pixels, such as the bars along its edges, unless the
    /// control lies in it. Takes over from a Hide that is still fading.
    void Show(RectTransform& control, float margin, std::function<std::vector<Rect>()> inSight = {},
              std::function<std::vector<Rect>()> handKeepsOff = {});
    /// Around a rectangle in the blocker's own units.
    void Show(const Rect& rect);
    Task<> Hide();
    /// What the hand covers over its stroke, in pixels, while the blocker shows.
    std::optional<Rect> PointerReach();
    /// The control that it highlights, while it shows.
    RectTransform* Target() const;

private:
    void OnLateUpdate() override;
    void OnDestroyed() override;

    Rect GetRectFromRectTransform(RectTransform& control) const;
    /// Pixels in the blocker's own units.
    Rect LocalOf(const Rect& pixels) const;
    void PlaceHole(const Rect& rect);
    /// Which corner of the hole the hand comes from.
    struct Hand {
        bool bottom = false;
        bool right = false;
    };

    void UpdateHandOrientation();
    void Pose(Hand hand);
    /// From the middle of the target, of this half size in the blocker's units, to the edge of what it draws, along a
    /// diagonal: rounded corners and circles are met where they are drawn.
    float EdgeAlongDiagonal(Vec2 half) const;
    /// Gives the pointer's tween, which lasts as long as the others.
    Tween FadeTo(float alpha, float pointerScale);

    /// They hang on the sides of the hole, clear, and take the taps that miss it.
    std::vector<Ref<Image>> walls;
    Ref<RectTransform> hole;
    /// They hang on the sides of the window, which holds the hole, and dim.
    std::vector<Ref<Image>> shades;
    Ref<RectTransform> window;
    float wallAlpha = 0.7f;
    float fadeDuration = 0.25f;
    Ease fadeEase = Ease::OutQuad;
    Ref<Image> outlineImage;
    Ref<FTUEPointer> pointer;
    /// Pixels from the bottom or the right edge within which the hand turns, to stay on the screen.
    float pointerMarginToSide = 150;
    SCENE_MEMBERS(FTUEBlocker, Component, walls, hole, shades, window, wallAlpha, fadeDuration, fadeEase, outlineImage,
                  pointer, pointerMarginToSide)

    Ref<RectTransform> target;
    std::function<std::vector<Rect>()> inSight;
    float padding = 0;
    std::function<std::vector<Rect>()> handKeepsOff;
    /// Of the hand, since the last Show.
    std::optional<float> angle;
    /// What the hand was last turned for: the hole and what it keeps off, in pixels, and its scale.
    std::optional<std::tuple<Rect, std::vector<Rect>, float>> turnedFor;
};

} // namespace tolvaris
