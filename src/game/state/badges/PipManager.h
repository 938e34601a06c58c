/*
 * Holds the badge state in one struct that is stored as a whole, and the flags that screens
 * observe, which are computed from it.
 */
#pragma once

#include "game/state/badges/IPipManager.h"

namespace tolvaris {

class Preferences;

/// Keeps the badges in the preferences, with at most one write a second.
class PipManager final : public IPipManager {
public:
    // The part that outlasts a run. Adding skips an id that its list already holds.
    struct PipState {
        std::vector<Guid> itemIds;
        std::vector<std::int64_t> skillIds;
        bool discordRewardAvailable = false;
    };

    explicit PipManager(Preferences& preferences);

    void AddItem(Guid guid) override;
    void ClearItems() override;
    void AddSkill(Id<CombatSkillBlueprint> skillId) override;
    void ClearSkill(Id<CombatSkillBlueprint> skillId) override;
    const std::vector<Guid>& GetItems() const override { return state.itemIds; }
    const std::vector<std::int64_t>& GetSkills() const override { return state.skillIds; }
    void SetDiscordRewardAvailable(bool status) override;

    const ReactiveProperty<bool>& HubScreen() const override { return hubScreen; }
    const ReactiveProperty<bool>& HeroScreen() const override { return heroScreen; }
    const ReactiveProperty<bool>& SkillScreen() const override { return skillScreen; }

private:
    // Has to follow each change of `state`, or the flags and the stored copy fall behind.
    void Flush();
    void UpdateFlags();
    Task<> Save();

    Preferences& preferences;
    // `GetItems` and `GetSkills` return references into this, so a caller sees later changes, and
    // an add or clear invalidates its iterators.
    PipState state;
    // True while a save waits for its delay; changes made then join that save.
    bool savePending = false;
    ReactiveProperty<bool> hubScreen;
    ReactiveProperty<bool> heroScreen;
    ReactiveProperty<bool> skillScreen;
};

} // namespace tolvaris
