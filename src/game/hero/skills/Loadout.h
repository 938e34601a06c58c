#pragma once

#include "game/state/hero/ISkillsManager.h"

namespace tolvaris {

using SkillPtr = BlueprintPtr<CombatSkillBlueprint>;

/// How the active skills share the wheel. The auto attack fills what they leave, and may be left nothing.
namespace Loadout {

inline constexpr int wheelSlices = 8;

int UsedSlices(const ISkillsManager::SkillList& activeSkills);
/// Whether the free slices can take this skill as well.
bool SkillEquippable(const ISkillsManager::SkillList& activeSkills, const CombatSkillBlueprint& skill);
/// By id: a refresh of the game data replaces the records.
bool Contains(const ISkillsManager::SkillList& skills, const CombatSkillBlueprint& skill);

} // namespace Loadout
} // namespace tolvaris
