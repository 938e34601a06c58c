/*
 * Builds a wheel from section templates and animates it. `CreateWheelSlices` gives each part an
 * angle by its share of the slices, and `CreateSection` fills that angle with a single piece, or
 * with two ends and middle pieces between them. The animations move `sliceRoot` and its children,
 * so parts have to be built before cooldowns show.
 */
#include "authoring/wheel/WheelTesting3D.h"

#include "authoring/helpers/InspectTemplate.h"
#include "core/Arithmetic.h"
#include "core/Random.h"
#include "engine/anim/Tweens.h"

#include <algorithm>

namespace tolvaris {
namespace {

/// At full saturation and value.
Color ColorOfHue(float hue) {
    // The channels are the same wave, a third of the hue circle apart: hue 0 gives (2, 0, 0)
    // before the clamp, which is red, and hue 1/3 gives green.
    const Vec3 rgb = glm::clamp(glm::abs(glm::fract(hue + Vec3(3, 2, 1) / 3.0f) * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
    return {rgb.x, rgb.y, rgb.z, 1};
}

} // namespace

void WheelTesting3D::CreateWheelSlices() {
    if (sliceCount < 1 || sliceCountParts.empty())
        return;
    // The last entry is overwritten, not read: with 8 slices and parts of 3, 2 and anything, it
    // becomes 3.
    sliceCountParts.back() = sliceCount;
    for (std::size_t i = 0; i + 1 < sliceCountParts.size(); ++i)
        sliceCountParts.back() = WrapSub(sliceCountParts.back(), sliceCountParts[i]);

    float start = 0;
    for (std::size_t i = 0; i < sliceCountParts.size(); ++i) {
        // A part without slices gets no object but keeps its index, so the hues of the others stay
        // put.
        if (sliceCountParts[i] <= 0)
            continue;
        const Ref<SceneObject> part = Scenes().CreateObject("PartRoot", sliceRoot);
        part->SetLocalEulerAngles({0, start, 0});
        const float angle = static_cast<float>(sliceCountParts[i]) / static_cast<float>(sliceCount) * 360;
        CreateSection(angle, *part, ColorOfHue(static_cast<float>(i) / static_cast<float>(sliceCountParts.size())));
        start += angle;
    }
}

Task<> WheelTesting3D::Spin() {
    const Vec3 goal = sliceRoot->LocalEulerAngles() + Axis::up * Random::Range(360, 720);
    return TweenLocalRotate(sliceRoot, goal, 1, Turn::EveryDegree).SetEase(Ease::InOutCubic);
}

Task<> WheelTesting3D::RandomizeCooldowns() {
    constexpr int cooldownPercent = 30;
    constexpr float loweredHeight = -0.375f;
    std::vector<Tween> moves;
    for (const Ref<SceneObject>& part : sliceRoot->Children()) {
        const bool onCooldown = Random::RangeInt(0, 100) < cooldownPercent;
        moves.push_back(TweenLocalMoveY(part, onCooldown ? loweredHeight : 0, 0.5f).SetEase(Ease::InOutQuad));
        for (const Ref<WheelSection>& section : part->GetComponentsInChildren<WheelSection>())
            section->SetOnCooldown(onCooldown);
    }
    // Awaited only after all moves are made, so the parts need not take turns. The shader fades of
    // the sections are not waited for.
    for (const Tween& move : moves)
        co_await move;
}

Task<> WheelTesting3D::PlayDemo() {
    constexpr int rounds = 20;
    for (int round = 0; round < rounds && !IsDestroyed(); ++round) {
        co_await Spin();
        co_await RandomizeCooldowns();
    }
}

void WheelTesting3D::CreateSection(float angle, SceneObject& parent, Color color) {
    // The first solo piece that is large enough wins and is shrunk to fit. Both templates are
    // measured beforehand, so both must be set.
    for (const Piece& solo : {Measure(soloMedium), Measure(soloLarge)})
        if (angle <= solo.angle)
            return LayOut({solo}, 0, angle, parent, color);

    const Piece medium = Measure(sectionEdgeMedium);
    const Piece small = Measure(sectionEdgeSmall);
    // With ends of 30 and 15 degrees, a part of 50 gets 30 and 15 and leaves 5 for the middle; a
    // part of 70 gets 30 twice and leaves 10.
    const Piece& first = angle >= medium.angle + small.angle ? medium : small;
    const Piece& last = angle - first.angle >= medium.angle ? medium : small;
    // A mirror of -1 flips the edge piece in x, so one template serves both sides. Ends keep their
    // modelled angle; only middle pieces are shrunk.
    const auto placeEnd = [&](const Piece& end, float turn, float mirror) {
        const Ref<WheelSection> section = Instantiate(end.source, &parent);
        section->Object().SetLocalEulerAngles({0, turn, 0});
        section->Object().SetLocalScale({mirror, 1, 1});
        section->Configure(end.angle, color);
    };
    placeEnd(first, first.angle / 2, 1);
    placeEnd(last, angle - last.angle / 2, -1);

    const float middle = angle - first.angle - last.angle;
    LayOut(ChooseMiddlePieces(middle), first.angle, middle, parent, color);
}

std::vector<WheelTesting3D::Piece> WheelTesting3D::ChooseMiddlePieces(float angle) const {
    constexpr std::size_t mostPieces = 100;
    std::vector<Piece> choices, chosen;
    for (const Template<WheelSection>& source : wheelSections)
        choices.push_back(Measure(source));
    // Takes the first piece in the list that fits, or the smallest if none does: for 45 degrees,
    // pieces of 30 and 10 give 30, 10, 10. The limit also ends the loop if a piece has no angle.
    while (angle > 0 && !choices.empty() && chosen.size() < mostPieces) {
        const auto fitting = std::ranges::find_if(choices, [&](const Piece& piece) { return piece.angle <= angle; });
        chosen.push_back(fitting != choices.end() ? *fitting : std::ranges::min(choices, {}, &Piece::angle));
        angle -= chosen.back().angle;
    }
    return chosen;
}

void WheelTesting3D::LayOut(const std::vector<Piece>& pieces, float start, float angle, SceneObject& parent,
                            Color color) {
    float covered = 0;
    for (const Piece& piece : pieces)
        covered += piece.angle;
    for (const Piece& piece : pieces) {
        // Pieces of 30, 10 and 10 on 45 degrees become 27, 9 and 9. If they cover less, they keep
        // their size.
        const float target = covered > angle ? piece.angle * angle / covered : piece.angle;
        const Ref<WheelSection> section = Instantiate(piece.source, &parent);
        section->Configure(target, color);
        // A section is centred on its own axis, so it is turned to the middle of its span, less
        // the turn it was modelled with.
        section->Object().SetLocalEulerAngles({0, start + target / 2 - section->offset, 0});
        start += target;
    }
}

WheelTesting3D::Piece WheelTesting3D::Measure(const Template<WheelSection>& source) const {
    if (!source)
        throw InvalidOperationError(Object().Path() + " lacks one of its section templates.");
    return {source, InspectTemplate(Scenes(), source, &WheelSection::angle)};
}

} // namespace tolvaris
