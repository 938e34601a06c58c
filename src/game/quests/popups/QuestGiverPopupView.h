/*
 * Declares the scene side of the quest giver popup, whose labels, buttons and rows are bound
 * through SCENE_MEMBERS.
 */
#pragma once

#include "game/quests/popups/QuestGiverPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class Label;
class QuestListItemView;

class QuestGiverPopupView final : public PopupViewBase, public IQuestGiverPopupView {
public:
    void UpdateQuestList(const BlueprintList<QuestBlueprint>& quests) override;
    void SetQuestGiver(const WorldObjectBlueprint& worldObjectBlueprint) override;

private:
    void OnLoaded() override;

    Ref<Label> titleLabel;
    Ref<Label> subTitleLabel;
    Ref<Button> closeButton;
    // Only the rows present at OnLoaded() are wired to questSelected, so one added later would
    // report no clicks.
    std::vector<Ref<QuestListItemView>> questListItems;
    /// Shown in place of an empty list.
    Ref<SceneObject> emptyNote;
    SCENE_MEMBERS(QuestGiverPopupView, PopupViewBase, titleLabel, subTitleLabel, closeButton, questListItems, emptyNote)
};

} // namespace tolvaris
