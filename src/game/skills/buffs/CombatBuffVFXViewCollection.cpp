/*
 * Looks up a buff's visuals by name in a plain vector, front to back, so the first of two entries
 * with one name wins.
 */
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"

#include "domain/Blueprints.h"

#include <algorithm>

namespace tolvaris {

const CombatBuffVFXView* CombatBuffVFXViewCollection::Find(std::string_view view) const {
    const auto found = std::ranges::find(buffVFXViews, view, &CombatBuffVFXView::assetName);
    return found == buffVFXViews.end() ? nullptr : &*found;
}

Template<CombatBuffIconView> CombatBuffVFXViewCollection::GetIconForBuff(const CombatBuffBlueprint& currentBuff) const {
    if (const CombatBuffVFXView* const look = Find(currentBuff.view); look && look->iconView)
        return look->iconView;
    // Reached both when no look has the name and when the one that has it lacks an icon.
    return buffVFXViews.empty() ? Template<CombatBuffIconView>() : buffVFXViews.front().iconView;
}

} // namespace tolvaris
