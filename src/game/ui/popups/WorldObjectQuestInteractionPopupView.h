/*
 * Declares the view that binds an objective's three texts and its two buttons to the presenter's
 * interface.
 */
#pragma once

#include "game/ui/popups/PopupViewBase.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupPresenter.h"

namespace tolvaris {

class Button;
class Label;

class WorldObjectQuestInteractionPopupView final : public PopupViewBase, public IWorldObjectQuestInteractionPopupView {
public:
    void SetQuest(const QuestObjectiveBlueprint& questObjectiveBlueprint) override;

private:
    void OnLoaded() override;

    Ref<Label> messageText;
    Ref<Label> headerText;
    // Takes the objective's string at index 2.
    Ref<Label> buttonText;
    Ref<Button> okButton;
    // Raises closeClicked, which leaves the quest's progress untouched.
    Ref<Button> closeButton;
    SCENE_MEMBERS(WorldObjectQuestInteractionPopupView, PopupViewBase, messageText, headerText, buttonText, okButton,
                  closeButton)
};

} // namespace tolvaris
