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
    /// What lies around the control, in pixels, each asked again as the screen changes.
    struct Surroundings {
        /// What the window that the shade leaves takes in too, such as the popup that holds the control, whose other
        /// parts still take no taps.
        std::function<std::vector<Rect>()> inSight;
        /// What the hand stays off, such as the bars along the screen's edges, unless the control lies in it.
        std::function<std::vector<Rect>()> handKeepsOff;
        /// Words that the hand leaves readable besides those of the screen's canvases, such as the names on a map.
        std::function<std::vector<Rect>()> words;
        /// Controls beside it, such as the other entries of its list, to which the fingertip never comes nearer than
        /// to the control: the hand points at the control and at nothing else.
        std::function<std::vector<Rect>()> neighbours;
        /// Tiles beside it that show an item, such as a quest's rewards above its Locate button: where the hand can,
        /// not even the box around it as drawn reaches onto one, so that it lies plainly on the control.
        std::function<std::vector<Rect>()> tiles;
    };

    /// The hole is `margin` larger than the control all round. The window stays whole on the screen, short of its
    /// edges where the control leaves room, and its corners round as the control's do. The hand stays on the screen
    /// and leaves what the control and the screen around it say readable, where it can, and lies on the control where
    /// it has room beside its words, as on a wide button. Takes over from a Hide that is still fading.
    void Show(RectTransform& control, float margin, Surroundings around = {});
    /// Around a rectangle in the blocker's own units.
    void Show(const Rect& rect);
    Task<> Hide();
    /// What the hand covers over its stroke and its tilt, in pixels, while the blocker shows.
    std::optional<Rect> PointerReach();
    /// How far past its place a badge that marks something new reaches as it shakes, with its rim, in pixels.
    float BadgeMargin() const;
    /// The control that it highlights, while it shows.
    RectTransform* Target() const;

private:
    void OnLateUpdate() override;
    void OnDestroyed() override;

    Rect GetRectFromRectTransform(RectTransform& control) const;
    /// Pixels in the blocker's own units.
    Rect LocalOf(const Rect& pixels) const;
    void PlaceHole(const Rect& rect);
    /// Whence the hand comes: degrees clockwise from below, and mirrored when it comes from the left.
    struct Hand {
        float angle = 0;
        bool flipped = false;
        /// Against the hand's size in the scene.
        float size = 1;
        /// Where the ring pulses, from the middle of the target, in the blocker's units.
        Vec2 at{0};
        /// How far from the ring's middle the fingertip touches, along the way the hand comes, in the blocker's units:
        /// just outside the icon that the ring marks, which stays in sight, or none on a control without one.
        float out = 0;
        /// The share of its size to which the ring grows there.
        float pulse = 1;
    };

    /// How far the hole's middle is from the bottom and the right edge, in pixels, and whether it is within
    /// `pointerMarginToSide` of each.
    struct HandSides {
        float fromBottom = 0, fromRight = 0;
        bool bottom = false, right = false;
    };
    HandSides Sides();
    void UpdateHandOrientation();
    /// Where words show, in pixels: the letters of the control's own, whose lines may stretch across it, and the
    /// labels of the screen around it but for the tutorial's own and a banner's, which passes.
    std::pair<std::vector<Rect>, std::vector<Rect>> Lettering();
    void Pose(Hand hand);
    /// Where the icon that marks the control shows, in pixels, such as the pin on Locate or the item in a bag's cell;
    /// none where it has no icon. `inner` are the smaller controls within it, whose pictures are their own.
    std::optional<Rect> MarkOf(const Rect& aim, const std::vector<Rect>& inner);
    /// Where the fingertip may rest on a control without an icon, in pixels, the likeliest first: its middle, or else
    /// the spots nearest it off its `words` and the smaller controls `inner` to it. `scale` is pixels a unit.
    std::vector<Vec2> OffWords(const Rect& aim, const std::vector<Rect>& words, const std::vector<Rect>& inner,
                               float scale) const;
    /// The share of its size to which the ring grows at `at`, on a target of this rectangle, both in the blocker's
    /// units: no farther than the target but for a sliver, and short of what it keeps off where that leaves it large
    /// enough to read as a ring.
    float RingShare(const Rect& aim, Vec2 at, const std::vector<Rect>& keepOff) const;
    /// Where other controls show, in pixels, such as the buttons beside the target, but for those that hold it.
    std::vector<Rect> OtherControls(const Rect& aim);
    /// Where the icons of other controls and of the screen around show, in pixels, such as the picture on a stat's
    /// tile beside the target, and those of the target itself, such as a badge, but for its face.
    std::vector<Rect> OtherIcons(const Rect& aim);
    /// Where the badges that mark something new show, in pixels, a little larger, those of the control too; behind a
    /// popup none.
    std::vector<Rect> Badges();
    /// The rounding of the control's corners, in the blocker's units, of this half size.
    float CornerOf(Vec2 half) const;
    /// Gives the pointer's tween, which lasts as long as the others.
    Tween FadeTo(float alpha, float pointerScale);

    /// They hang on the sides of the hole, clear, and take the taps that miss it.
    std::vector<Ref<Image>> walls;
    Ref<RectTransform> hole;
    /// They hang on the sides of the window, which holds the hole, and dim.
    std::vector<Ref<Image>> shades;
    Ref<RectTransform> window;
    /// Of the shades, those that round the window's corners: as the scene has them, or to a circle or a pill around a
    /// round control.
    Ref<Image> corners, roundCorners;
    float wallAlpha = 0.7f;
    float fadeDuration = 0.25f;
    Ease fadeEase = Ease::OutQuad;
    Ref<Image> outlineImage;
    Ref<FTUEPointer> pointer;
    /// Pixels from the bottom or the right edge within which the hand turns, to stay on the screen.
    float pointerMarginToSide = 150;
    SCENE_MEMBERS(FTUEBlocker, Component, walls, hole, shades, window, corners, roundCorners, wallAlpha, fadeDuration,
                  fadeEase, outlineImage, pointer, pointerMarginToSide)

    Ref<RectTransform> target;
    Surroundings around;
    float padding = 0;
    /// What the hand was last turned for: the hole, what it keeps off, the words, the neighbours, the other controls,
    /// the icons and the tiles around, in pixels.
    std::optional<std::tuple<Rect, std::vector<Rect>, std::vector<Rect>, std::vector<Rect>, std::vector<Rect>,
                             std::vector<Rect>, std::vector<Rect>>>
        turnedFor;
};

} // namespace tolvaris
