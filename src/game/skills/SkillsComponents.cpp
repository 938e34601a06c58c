#include "game/skills/SkillsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/skills/SkillGridView.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/buffs/CombatBuffIconView.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/SliceView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/widgets/HoldButton.h"
#include "game/ui/widgets/PipBadgeView.h"

namespace tolvaris {

void RegisterSkillsComponents(ComponentRegistry& registry) {
    registry.Add<SkillGridView, SkillIconView>();
    registry.Add<CombatBuffIconView>();
    registry.Add<CombatWheelSkillIconView, SliceView, WheelView>();
}

} // namespace tolvaris
