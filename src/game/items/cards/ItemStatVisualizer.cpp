/*
 * Writes a stat's text into its row and lights the arrow that matches the comparison.
 */
#include "game/items/cards/ItemStatVisualizer.h"

#include "engine/ui/Label.h"

namespace tolvaris {

void ItemStatVisualizer::SetString(std::string statText, ComparisonMark mark) {
    // Equal and NotCompared switch on neither arrow.
    if (mark == ComparisonMark::Better)
        greenArrow->SetActive(true);
    else if (mark == ComparisonMark::Worse)
        redArrow->SetActive(true);
    stats->SetText(std::move(statText));
}

} // namespace tolvaris
