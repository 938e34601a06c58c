#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;
class ITooltipManager;

/// A skill that a level brings: a new one, or a further level of a skill that the hero already knows.
struct LevelUpUnlock {
    BlueprintPtr<CombatSkillBlueprint> skill;
    bool isUpgrade = false;
};

class ILevelUpPopupView : public virtual IPopupView {
public:
    Event<> closeButtonClicked;
    Event<BlueprintPtr<CombatSkillBlueprint>> skillHoldStarted;
    Event<BlueprintPtr<CombatSkillBlueprint>> skillHoldEnded;

    virtual void Initialize(int level, const std::vector<LevelUpUnlock>& unlocks) = 0;
};

/// Celebrates one level. Making it also records the level, badges the skills it unlocks and recalculates the stats.
class LevelUpPopupPresenter final : public ClosablePopupPresenter {
public:
    LevelUpPopupPresenter(IPopupStack& popupStack, Ref<ILevelUpPopupView> view, int level, ClientState& clientState,
                          ITooltipManager& tooltipManager);

    Task<> WaitUntilClosed() const { return answer.GetTask(); }

private:
    void OnSkillHoldStarted(const BlueprintPtr<CombatSkillBlueprint>& skill);

    ITooltipManager& tooltipManager;
};

Task<Ref<LevelUpPopupPresenter>> ShowLevelUpPopup(IPopupManager& popupManager, int level, ClientState& clientState,
                                                  ITooltipManager& tooltipManager);

} // namespace tolvaris
