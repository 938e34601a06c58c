/*
 * Fills the rows of idle lists from plain arguments: a call overwrites the text and the colour or
 * icon, and the row keeps neither the blueprint nor the count.
 */
#include "game/world/idle/IdleRows.h"

#include "core/Enum.h"
#include "domain/blueprints/EncounterBlueprints.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/lookups/ColorLookup.h"

namespace tolvaris {

void IdleItemCountView::Initialize(Rarity rarity, std::int64_t count) {
    label->SetText(fmt::format("{} {}", count, EnumName(rarity)));
    label->SetColor(colorLookup->GetRarityColor(rarity));
    dot->SetColor(colorLookup->GetRarityColor(rarity));
}

// A count below 2 takes the singular, so 1 and 0 use `name` and 3 uses `pluralName`.
void IdleMobKillView::Initialize(const MobBlueprint& mob, int count, const Sprite& mobIcon) {
    label->SetPlainText(fmt::format("{} {}", count, count < 2 ? mob.name : mob.pluralName));
    icon->SetSprite(mobIcon);
}

void IdleMobKillView::InitializeAsInfo(const MobBlueprint& mob, bool available, const Sprite& mobIcon) {
    // The plural stands here without a number, as nothing has been counted.
    label->SetPlainText(available ? mob.pluralName : mob.pluralName + " (Too High Level)");
    label->SetColor(available ? Color::White() : colorLookup->GetStateColor(ColorState::Inactive));
    icon->SetSprite(mobIcon);
}

} // namespace tolvaris
