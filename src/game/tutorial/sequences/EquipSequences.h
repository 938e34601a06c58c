#pragma once

#include "game/state/Forward.h"
#include "game/tutorial/FTUESequence.h"

namespace tolvaris {

/// A lesson that takes place in the Hero scene.
class FTUEHeroSequence : public FTUESequence {
protected:
    using FTUESequence::FTUESequence;

    /// Ends the sequence early when the player leaves the World for anywhere else.
    Task<> LeadToHeroScene(std::string title, std::string message);

private:
    SCENE_MEMBERS(FTUEHeroSequence, FTUESequence)
};

/// Puts on the first item found that the hero can wear.
class FTUE_EquipItem final : public FTUEHeroSequence {
public:
    FTUE_EquipItem() : FTUEHeroSequence({"equip_item", "FTUE_EquipItem", "ftue_equip_item"}) {}

private:
    bool IsAlreadyDone() const override;
    bool IsDue() const override;
    Task<> RunSteps() override;
    bool CanEquip(const EvaluatedItemPtr& item) const;

    SCENE_MEMBERS(FTUE_EquipItem, FTUEHeroSequence)
};

/// Adds a skill to the wheel, once a level-up popup has told of it.
class FTUE_EquipSkill final : public FTUEHeroSequence {
public:
    FTUE_EquipSkill() : FTUEHeroSequence({"equip_skill", "FTUE_EquipSkill", "ftue_equip_skill"}) {}

private:
    bool IsAlreadyDone() const override;
    void Prepare() override;
    bool IsDue() const override;
    Task<> RunSteps() override;

    SCENE_MEMBERS(FTUE_EquipSkill, FTUEHeroSequence)

    bool hasSeenLevelUpPopup = false;
};

} // namespace tolvaris
