/*
 * Turns damage, heals and messages into floating labels, choosing their text, size and colour.
 * Each show takes a label from a pool, where an inactive object marks a free one.
 */
#include "game/fight/labels/CombatEffectLabels.h"

#include "engine/text/RichText.h"
#include "game/fight/labels/CombatEffectLabelView.h"

#include <fmt/format.h>

namespace tolvaris {
namespace {

constexpr Color healColor{0, 1, 0};
constexpr Color critColor = Color::FromRgb(0xffeb04);
constexpr float numberSeconds = 2;
constexpr float infoSeconds = 3;

} // namespace

void CombatEffectLabels::ShowDamageNumber(Vec3 worldPosition, int damageNumber, bool crit, int block) {
    const std::string blocked = block > 0 ? fmt::format("<size=50%>({} Blocked)</size>", block) : "";
    // A heal is green even when it is critical, though it still gets the critical size.
    const Color color = damageNumber < 0 ? healColor : crit ? critColor : Color::White();
    // The counter goes round the offsets: with three of them, the fourth number starts at the
    // first again. The check also prevents a modulo by zero.
    if (!numberOffsets.empty())
        worldPosition += numberOffsets[numbersShown++ % numberOffsets.size()];
    // Widened before abs, because the lowest int has no positive counterpart in int.
    TakeLabel().Initialize(worldPosition, fmt::format("{} {}", std::abs(std::int64_t{damageNumber}), blocked),
                           crit ? critSize : damageSize, color, numberSeconds);
}

void CombatEffectLabels::ShowInfoText(Vec3 worldPosition, const std::string& text, Color color) {
    TakeLabel().Initialize(worldPosition, EscapeRichText(text), infoSize, color, infoSeconds);
}

// The pool grows when no label is free, so a burst of hits never cuts off a label still showing.
CombatEffectLabelView& CombatEffectLabels::TakeLabel() {
    for (const Ref<CombatEffectLabelView>& label : labelPool)
        if (!label->Object().IsActiveSelf())
            return *label;
    return *labelPool.emplace_back(Instantiate(labelTemplate, root));
}

} // namespace tolvaris
