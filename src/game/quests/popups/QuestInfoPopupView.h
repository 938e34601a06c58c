#pragma once

#include "game/quests/popups/QuestInfoPopupPresenter.h"
#include "game/ui/popups/PopupViewBase.h"

namespace tolvaris {

class Button;
class QuestInfoView;

class QuestInfoPopupView final : public PopupViewBase, public IQuestInfoPopupView {
public:
    void Initialize(const ClientState& clientState);
    void SetQuest(const QuestBlueprint& quest, const ActiveQuest* activeQuest, bool openedFromReturnInstance) override;
    void HideQuestActions() override;

private:
    void OnLoaded() override;

    Ref<QuestInfoView> questInfoView;
    Ref<Button> acceptButton, closeButton, claimButton, abandonButton, locateButton;
    SCENE_MEMBERS(QuestInfoPopupView, PopupViewBase, questInfoView, acceptButton, closeButton, claimButton,
                  abandonButton, locateButton)
};

} // namespace tolvaris
