#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class ITooltipManager;

class ILevelUpPopupView : public virtual IPopupView {
public:
    Event<> closeButtonClicked;
    Event<BlueprintPtr<CombatSkillBlueprint>> skillHoldStarted;
    Event<BlueprintPtr<CombatSkillBlueprint>> skillHoldEnded;

    virtual void Initialize(int level, const BlueprintList<CombatSkillBlueprint>& unlockedSkills) = 0;
};

/// Celebrates one level. Making it also records the level, badges the skills it unlocks and recalculates the stats.
class LevelUpPopupPresenter final : public PopupPresenterBase {
public:
    LevelUpPopupPresenter(IPopupStack& popupStack, Ref<ILevelUpPopupView> view, ITooltipManager& tooltipManager,
                          int level, ClientState& clientState);

    Task<> WaitUntilClosed() const { return closedTaskCompletionSource.GetTask(); }

private:
    void OnClose();
    void OnSkillHoldStarted(const BlueprintPtr<CombatSkillBlueprint>& skill);

    IPopupStack& popupStack;
    ITooltipManager& tooltipManager;
    const CompletionSource<> closedTaskCompletionSource = ClosedSource();
};

} // namespace tolvaris
