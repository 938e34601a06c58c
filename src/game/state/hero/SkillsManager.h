/*
 * Declares a manager that owns two skill lists and hands them out by const reference, so callers
 * can read later changes but not make them. The methods that return a task wait for the server;
 * the others work on local state alone.
 */
#pragma once

#include "domain/player/SkillCollection.h"
#include "game/state/Forward.h"
#include "game/state/hero/ISkillsManager.h"

namespace tolvaris {

/// Follows the hero's level and equipment, so both stores must exist already.
class SkillsManager final : public ISkillsManager {
public:
    SkillsManager(IGameClient& client, const IBlueprintProvider& blueprintProvider, ClientState& clientState);

    const SkillList& ActiveSkills() const override { return activeSkills; }
    std::vector<Id<CombatSkillBlueprint>> ActiveSkillIds() const override;
    const SkillList& AvailableSkills() const override { return availableSkills; }

    Task<> AddActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) override;
    Task<> RemoveActiveSkill(BlueprintPtr<CombatSkillBlueprint> skill) override;
    Task<> UpdateActiveSkills(BlueprintList<CombatSkillBlueprint> skills) override;
    Task<> Refresh() override;
    Task<Id<CombatSkillBlueprint>> UpgradeSkill(Id<CombatSkillBlueprint> skillId) override;

    BlueprintPtr<HeroSkillBlueprint> GetNextAvailableSkillUpgrade(Id<CombatSkillBlueprint> skillId) const override;
    BlueprintPtr<HeroSkillBlueprint> GetHeroSkill(Id<CombatSkillBlueprint> id) const override;
    void ApplyActiveSkillsChange(const SkillCollection& skillCollection) override;
    bool IsSkillFromItem(Id<CombatSkillBlueprint> id) const override;
    void OnBlueprintsRefreshed() override;

    void UpdateSkillProgression(const SkillProgression& progression);
    /// Does not recompute the available skills.
    void SetSkillProgression(std::vector<SkillProgression> list) { skillProgression = std::move(list); }

private:
    /// Says whether the server accepted the list as it stands.
    Task<bool> SendActiveSkills();
    // Must run after a change to anything that the list is derived from; it replaces the whole
    // list.
    void UpdateAvailableSkills();
    void OnEquipmentChanged(const ListChange<EvaluatedItemPtr>& change);
    BlueprintList<HeroSkillBlueprint> UnlockedClassSkills() const;
    /// The family of a skill of any class, or 0.
    Id<CombatSkillBlueprint> BaseSkillOf(Id<CombatSkillBlueprint> id) const;
    // Empty if nothing was bought, so that each caller can choose its own default level.
    std::optional<int> BoughtLevel(Id<CombatSkillBlueprint> baseSkillId) const;

    // The three references are not owned and must outlive the manager.
    IGameClient& client;
    const IBlueprintProvider& blueprintProvider;
    ClientState& clientState;
    // `skillId` in these entries is the family's base skill, not the skill of the bought level.
    std::vector<SkillProgression> skillProgression;
    SkillList activeSkills;
    SkillList availableSkills;
    // Declared last and so destroyed first, while the lists that its handlers write to still
    // exist.
    Subscriptions subscriptions;
};

} // namespace tolvaris
