#include "game/tutorial/highlight/FTUEPointer.h"

#include "engine/platform/Rects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace tolvaris {
namespace {

/// The least and the most that a curve of one cycle gives, sampled at every twentieth of it.
std::pair<float, float> Extremes(const Curve& curve) {
    float least = curve.Evaluate(0), most = least;
    for (float t = 0.05f; t <= 1; t += 0.05f) {
        least = std::min(least, curve.Evaluate(t));
        most = std::max(most, curve.Evaluate(t));
    }
    return {least, most};
}

} // namespace

void FTUEPointer::OnCreated() {
    fingerStartRotation = finger->LocalEulerAngles().z;
    if (circleEdge)
        edgeColor = circleEdge->GetColor();
}

void FTUEPointer::OnUpdate() {
    timer = glm::fract(timer + DeltaTime() * speed);
    arm->SetLocalPosition({0, -reach, 0});
    root->SetLocalPosition({0, -offset.Evaluate(timer) * offsetAmount, 0});
    PoseFinger();

    // The ring fades out as it grows, whatever its bound: one that stopped short of its full size would otherwise
    // vanish while still half seen, a blink rather than a pulse.
    const float growth = circleCurve.Evaluate(glm::fract(timer + circleStartTime));
    const float scale = pulse * growth * circleSize;
    circle->SetColor(Color::White().WithAlpha(1 - growth));
    circle->Object().SetLocalScale(scale);
    if (circleEdge) {
        circleEdge->SetColor(edgeColor.WithAlpha(edgeColor.a * (1 - growth)));
        circleEdge->Object().SetLocalScale(scale);
    }
}

void FTUEPointer::PoseFinger() {
    const float tilt = rotation.Evaluate(timer) * rotationAmount;
    finger->SetLocalEulerAngles({0, 0, fingerStartRotation + (flipped ? 90 - tilt : tilt)});
    finger->SetLocalScale({flipped ? -1 : 1, 1, 1});
}

void FTUEPointer::SetReach(float distance) {
    reach = distance;
    arm->SetLocalPosition({0, -reach, 0});
}

std::array<Vec2, 2> FTUEPointer::Tips() {
    const float highest = Extremes(offset).second;
    return {Vec2(arm->TransformPoint({0, -OwnDepth(), 0})), Vec2(arm->TransformPoint({0, -highest * offsetAmount, 0}))};
}

float FTUEPointer::OwnDepth() const {
    return Extremes(offset).first * offsetAmount;
}

Vec2 FTUEPointer::StrokeShift(float from, float to) {
    return Vec2(Object().TransformPoint({0, -(to - from) * offsetAmount * size, 0}) - Object().TransformPoint(Vec3(0)));
}

float FTUEPointer::Depth() const {
    return OwnDepth() * size;
}

void FTUEPointer::SetSize(float value) {
    size = value;
    arm->SetLocalScale(Vec3(size));
}

float FTUEPointer::Length() {
    for (const Ref<SceneObject>& part : finger->Children())
        if (RectTransform* const rect = RectTransform::Of(*part))
            return rect->GetRect().Height();
    return 0;
}

float FTUEPointer::RingRadius(float growth) const {
    return 0.5f * RectOf(*circle).Size().x * circleSize * growth;
}

std::vector<std::array<Vec2, 4>> FTUEPointer::Silhouette() {
    // Where the picture draws the palm, the thumb beside it, and the finger, as shares of its width and of its height
    // from the wrist to the fingertip.
    constexpr std::array<std::array<float, 4>, 2> parts{{{0.26f, 0.73f, 0.08f, 0.52f}, {0.58f, 0.73f, 0.48f, 0.9f}}};
    std::vector<std::array<Vec2, 4>> found;
    const auto [lowest, highest] = Extremes(offset);
    const float at = offset.Evaluate(timer);
    // The hand tilts about the fingertip as it taps: the thumb and the palm sweep aside. Each is taken at either end
    // of the tilt, and the hand is posed as it was after.
    const auto [least, most] = Extremes(rotation);
    for (const float tilt : {least, most}) {
        const float turn = tilt * rotationAmount;
        finger->SetLocalEulerAngles({0, 0, fingerStartRotation + (flipped ? 90 - turn : turn)});
        for (const Ref<SceneObject>& part : finger->Children()) {
            RectTransform* const rect = RectTransform::Of(*part);
            if (!rect)
                continue;
            const Rect own = rect->GetRect();
            const auto point = [&](float across, float up) {
                return Vec2(part->TransformPoint(
                    {glm::mix(own.min.x, own.max.x, across), glm::mix(own.min.y, own.max.y, up), 0}));
            };
            for (const auto& [left, right, wrist, tip] : parts) {
                const std::array<Vec2, 4> now{point(left, wrist), point(right, wrist), point(right, tip),
                                              point(left, tip)};
                for (const float to : {lowest, 0.5f * (lowest + highest), highest}) {
                    const Vec2 by = StrokeShift(at, to);
                    found.push_back({now[0] + by, now[1] + by, now[2] + by, now[3] + by});
                }
            }
        }
    }
    PoseFinger();
    return found;
}

Rect FTUEPointer::Sweep() {
    // At either end of the tilt, as Silhouette takes it.
    std::optional<Rect> swept;
    const auto [least, most] = Extremes(rotation);
    for (const float tilt : {least, most}) {
        const float turn = tilt * rotationAmount;
        finger->SetLocalEulerAngles({0, 0, fingerStartRotation + (flipped ? 90 - turn : turn)});
        const Rect reach = Reach();
        swept = swept ? Union(*swept, reach) : reach;
    }
    PoseFinger();
    return swept.value_or(Rect{});
}

Rect FTUEPointer::Reach() {
    Rect now{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Ref<SceneObject>& part : finger->Children())
        if (RectTransform* const rect = RectTransform::Of(*part)) {
            const Rect box = rect->ScreenRect();
            now = {glm::min(now.min, box.min), glm::max(now.max, box.max)};
        }
    if (now.IsEmpty())
        return {};
    // The box where it is now, moved to either end of the stroke.
    const auto [lowest, highest] = Extremes(offset);
    const float at = offset.Evaluate(timer);
    return Union(Moved(now, StrokeShift(at, lowest)), Moved(now, StrokeShift(at, highest)));
}

} // namespace tolvaris
