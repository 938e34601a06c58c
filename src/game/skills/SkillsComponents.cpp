/*
 * Adds the component classes for skills, buffs, their tooltips and the wheel to the registry it is
 * given.
 */
#include "game/skills/SkillsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/skills/SkillDescriptionView.h"
#include "game/skills/SkillGridView.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "game/skills/buffs/CombatBuffVFXViewCollection.h"
#include "game/skills/tooltips/BuffInfoTooltipView.h"
#include "game/skills/tooltips/SkillInfoTooltipView.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/SliceView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {

// The classes are passed as template arguments and not as objects, so their headers have to be
// included above. A class added to this group needs its header there and its name in one of these
// calls.
void RegisterSkillsComponents(ComponentRegistry& registry) {
    registry.Add<SkillDescriptionView, SkillGridView, SkillIconView>();
    registry.Add<BuffDescriptionView, CombatBuffIconView>();
    registry.Add<BuffInfoTooltipView, SkillInfoTooltipView>();
    registry.Add<CombatWheelSkillIconView, SliceView, WheelView>();
}

} // namespace tolvaris
