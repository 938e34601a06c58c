#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "game/skills/ISkillGridView.h"

namespace tolvaris {

class SkillIconView;
struct CombatUnit;

/// The skills of the fighter whose wheel is shown, then its default skill, as far as there are icons.
class SkillGridView final : public Component, public ISkillGridView {
public:
    /// `fighter` must live until another is shown or it is forgotten.
    void InitializeForUnit(const CombatUnit& fighter);
    /// The icons stay as they are.
    void ForgetUnit() { unit = nullptr; }
    void TriggerSkill(Id<CombatSkillBlueprint> skillId) override;

private:
    void OnLoaded() override;
    void AdjustSize(int skillCount);

    std::vector<Ref<SkillIconView>> icons;
    bool adjustSizeByCount = false;
    /// From this many skills on, the cells take their smallest size.
    int adjustAmount = 1;
    float adjustMinCellSize = 0;
    float adjustMaxCellSize = 0;
    float adjustMinSpacing = 0;
    float adjustMaxSpacing = 0;
    SCENE_MEMBERS(SkillGridView, Component, icons, adjustSizeByCount, adjustAmount, adjustMinCellSize,
                  adjustMaxCellSize, adjustMinSpacing, adjustMaxSpacing)

    const CombatUnit* unit = nullptr;
};

} // namespace tolvaris
