/*
 * Fills the labels from a buff's blueprint and replaces the icon with a new instance of the buff's
 * template.
 */
#include "game/skills/buffs/BuffDescriptionView.h"

#include "domain/blueprints/SkillBlueprints.h"
#include "engine/ui/Label.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"

namespace tolvaris {

void BuffDescriptionView::UpdateInfo(const CombatBuffBlueprint& buff) {
    // Zero counts as endless too: the number is then left blank and the marker shown.
    const bool isEndless = buff.duration <= 0;
    UpdateIcon(buff);
    nameLabel->SetText(buff.name);
    descriptionLabel->SetText(buff.description);
    durationLabel->SetText(isEndless ? "" : std::to_string(buff.duration));
    endlessMarker->SetActive(isEndless);
}

void BuffDescriptionView::UpdateIcon(const CombatBuffBlueprint& buff) {
    // Clears the previous buff's icon first, or icons would pile up. A buff without a template
    // leaves the place empty.
    iconParent->DestroyChildren();
    // -1 blanks the number on the icon, as the duration has its own label here.
    if (const Template<CombatBuffIconView> icon = viewCollection->GetIconForBuff(buff))
        Instantiate(icon, iconParent)->SetDuration(-1);
}

} // namespace tolvaris
