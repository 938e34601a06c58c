/*
 * Moves a plate's opacity toward the fade chosen for it, one step per call. Begin sets the screen
 * and step that the rest use; FindGivingWay must run after the fades are chosen and before Fade,
 * which reads its list.
 */
#include "game/world/hud/NamePlateFading.h"

#include "engine/ui/CanvasGroup.h"
#include "game/world/hud/ScreenRects.h"

#include <algorithm>

namespace tolvaris {

void NamePlateFading::Begin(const Rect& value, float frameStep) {
    screen = value;
    step = frameStep;
}

bool NamePlateFading::IsWhole(bool readable, const Rect& at) const {
    return readable && Inside(at, screen);
}

LaidOutPlate::Fade NamePlateFading::Chosen(bool clear, bool whole) {
    using enum LaidOutPlate::Fade;
    return clear ? In : whole ? Out : Hide;
}

void NamePlateFading::FindGivingWay(const std::vector<LaidOutPlate>& plates, float gapPixels) {
    givingWay.clear();
    for (const LaidOutPlate& plate : plates)
        if (plate.fade == LaidOutPlate::Fade::Out && plate.group->Alpha() > 0)
            givingWay.push_back(Grown(*plate.shown, gapPixels));
}

void NamePlateFading::Fade(const LaidOutPlate& plate, float most, float pickupShare) const {
    using enum LaidOutPlate::Fade;
    CanvasGroup& group = *plate.group;
    const float alpha = group.Alpha();
    // A plate fading in holds its opacity while it overlaps one still fading out, so that the two
    // are not read through each other.
    const bool waits = plate.fade == In && alpha < 1 && plate.shown &&
                       std::ranges::any_of(givingWay, [&](const Rect& other) { return other.Overlaps(*plate.shown); });
    // An opacity above `most` also comes down by steps: with `most` 0.5 and a step of 0.1, 0.8
    // goes to 0.7, and 0.45 to 0.5.
    if (!waits)
        group.SetAlpha(plate.fade == In ? (alpha > most ? std::max(most, alpha - step) : std::min(most, alpha + step))
                       : plate.fade == Out ? std::max(0.0f, alpha - (plate.onPickup ? step * pickupShare : step))
                                           : 0);
}

} // namespace tolvaris
