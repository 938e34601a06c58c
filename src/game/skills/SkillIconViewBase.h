#pragma once

#include "engine/scene/Component.h"
#include "game/skills/CombatSkillVisualViewCollection.h"

namespace tolvaris {

class Image;
class Label;

/// A skill's picture, border and name, as the menus and the wheel both show them.
class SkillIconViewBase : public Component {
public:
    /// Null until a skill is shown.
    const BlueprintPtr<CombatSkillBlueprint>& Blueprint() const { return blueprint; }
    void UpdateIcon(const SkillIconParameters& value);

protected:
    void ShowSkill(BlueprintPtr<CombatSkillBlueprint> skill);
    const SkillIconParameters& Parameters() const { return parameters; }

    Ref<Image> icon;
    Ref<Image> border;
    Ref<Label> label;
    std::shared_ptr<const CombatSkillVisualViewCollection> viewCollection;
    SCENE_MEMBERS(SkillIconViewBase, Component, icon, border, label, viewCollection)

private:
    BlueprintPtr<CombatSkillBlueprint> blueprint;
    SkillIconParameters parameters;
};

} // namespace tolvaris
