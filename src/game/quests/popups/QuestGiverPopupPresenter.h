/*
 * Declares the quest giver popup's presenter and the view interface it drives. The view reports a
 * chosen quest or a wish to close through events, and the presenter answers with a new list or by
 * closing, so the view needs no access to the quest manager.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;

class IQuestGiverPopupView : public virtual IPopupView {
public:
    Event<BlueprintPtr<QuestBlueprint>> questSelected;
    Event<> closeClicked;

    virtual void UpdateQuestList(const BlueprintList<QuestBlueprint>& quests) = 0;
    virtual void SetQuestGiver(const WorldObjectBlueprint& worldObjectBlueprint) = 0;
};

/// Lists what a giver offers. Each accepted quest opens the next, and the popup closes when none is left.
class QuestGiverPopupPresenter final : public PopupPresenterBase {
public:
    QuestGiverPopupPresenter(IPopupManager& popupManager, Ref<IQuestGiverPopupView> view,
                             const WorldObjectInstanceBlueprint& worldObject,
                             const WorldObjectBlueprint& worldObjectBlueprint, const IQuestManager& questManager);

private:
    void UpdateQuestList();
    void OnQuestSelected(const BlueprintPtr<QuestBlueprint>& quest);
    Task<> ShowQuestInfo(Id<QuestBlueprint> questId);
    void Close();

    IPopupManager& popupManager;
    Ref<IQuestGiverPopupView> view;
    // Const, since this popup only reads what is available; accepting and claiming happen in the
    // info popup.
    const IQuestManager& questManager;
    // The object placed in the world, passed on as the source of each info popup.
    Id<WorldObjectInstanceBlueprint> instanceId;
    // The object's blueprint, by which the available quests are looked up.
    Id<WorldObjectBlueprint> giverId;
    // The list as last fetched and shown; its front is the quest that opens next.
    BlueprintList<QuestBlueprint> quests;
};

/// The quests that one giver offers, to choose from.
Task<Ref<QuestGiverPopupPresenter>> ShowQuestGiverPopup(IPopupManager& popupManager,
                                                        BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                        BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                                        const IQuestManager& questManager);

} // namespace tolvaris
