#pragma once

#include "engine/anim/Curve.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tolvaris {

class Image;

/// A hand that taps its own position over and over, from below, and a ring that spreads from each tap.
class FTUEPointer final : public Component {
public:
    /// Degrees clockwise.
    void SetAngle(float angle) { Object().SetLocalEulerAngles({0, 0, -angle}); }
    /// Mirrors the hand, and turns it by a right angle, at once.
    void SetFlipped(bool value) {
        flipped = value;
        PoseFinger();
    }
    /// What the hand covers on the screen over its whole stroke, in pixels.
    Rect Reach();
    /// The same over its tilt too: what keeps clear of all of it stays put while the hand taps.
    Rect Sweep();
    /// The palm and the finger, each as a four-cornered outline in pixels, at either end and the middle of the stroke
    /// and at either end of the tilt: closer to what the hand hides than the box around it.
    std::vector<std::array<Vec2, 4>> Silhouette();
    /// Of the ring, while it has grown to this share of its size, in the units of the pointer's parent.
    float RingRadius(float growth) const;
    /// Lets the ring grow to no more than this share of its size over each tap, at its own pace slowed to match, so
    /// that on a small control it spreads no farther than the control; it still fades as it grows.
    void BoundPulse(float share) { pulse = std::clamp(share, 0.0f, 1.0f); }
    /// The share of its size to which the ring grows over each tap.
    float PulseBound() const { return pulse; }
    /// Holds the hand this far out from the ring, which stays at the pointer's middle, such as just outside the icon
    /// that the ring marks: where it touches, the fingertip lies that far and `Depth` more from the ring.
    void SetReach(float distance);
    /// Where the fingertip touches, nearest the ring, and where it lifts to between taps, in pixels.
    std::array<Vec2, 2> Tips();
    /// How far out from where the arm holds the hand the fingertip touches, in units.
    float Depth() const;
    /// Of the hand's picture at its size in the scene, from the wrist to the fingertip, in units.
    float Length();
    /// Of the hand, its stroke included, against its size in the scene: a smaller hand fits where a whole one would
    /// not.
    void SetSize(float value);

private:
    void OnCreated() override;
    void OnUpdate() override;
    /// Tilts the hand as far as the phase says, and mirrors it when flipped.
    void PoseFinger();
    /// The depth of a tap in the arm's own units.
    float OwnDepth() const;
    /// How far the hand moves on the screen, in pixels, from where the stroke's offset is `from` to where it is `to`.
    Vec2 StrokeShift(float from, float to);

    Ref<SceneObject> root, finger;
    /// Carries the hand out from the ring, along the way it points.
    Ref<SceneObject> arm;
    /// Each runs over one cycle, from 0 to 1.
    Curve offset, rotation, circleCurve;
    Ref<Image> circle;
    /// A dark band a little wider than the ring, under it, that keeps it in sight on a light control such as an orange
    /// button; it grows and fades with the ring.
    Ref<Image> circleEdge;
    /// Cycles a second.
    float speed = 1;
    float offsetAmount = 0;
    float rotationAmount = 0;
    /// How far the ring's cycle is ahead of the hand's.
    float circleStartTime = 0;
    float circleSize = 1;
    SCENE_MEMBERS(FTUEPointer, Component, root, finger, arm, offset, rotation, circleCurve, circle, circleEdge, speed,
                  offsetAmount, rotationAmount, circleStartTime, circleSize)

    bool flipped = false;
    float fingerStartRotation = 0;
    Color edgeColor;
    float timer = 0;
    /// Of the arm, in units.
    float reach = 0;
    float size = 1;
    float pulse = 1;
};

} // namespace tolvaris
