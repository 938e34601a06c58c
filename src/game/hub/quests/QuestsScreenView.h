/*
 * Declares the quest log's view, whose widgets are bound by the scene and whose clicks leave
 * through the events of its interface. It holds no selection of its own beyond the handle on the
 * selected quest's tracked state.
 */
#pragma once

#include "game/hub/ScreenViewBase.h"
#include "game/hub/quests/QuestScreenPresenter.h"

namespace tolvaris {

class Button;
class QuestInfoView;
class QuestListItemView;
class SimpleButton;

/// Its template is "hub/QuestLog".
class QuestsScreenView final : public ScreenViewBase, public IQuestsScreenView {
public:
    void Initialize(const ClientState& clientState) override;
    void UpdateQuestList(const std::vector<ActiveQuestPtr>& quests) override;
    void SelectQuest(const ActiveQuest& quest) override;
    void HideQuest() override;

private:
    void OnLoaded() override;
    // The label callback captures this view, so it must not outlive it.
    void OnDestroyed() override { isTrackedHandle.Dispose(); }

    Ref<Button> backButton, campaignButton, reputationButton, abandonButton, claimButton;
    Ref<SimpleButton> trackButton;
    Ref<SceneObject> infoRoot;
    Ref<SceneObject> emptyBoard;
    Ref<QuestInfoView> questInfoView;
    // These rows are connected once, in OnLoaded. A row added after that would raise no
    // questClicked.
    std::vector<Ref<QuestListItemView>> questListItems;
    SCENE_MEMBERS(QuestsScreenView, Component, backButton, campaignButton, reputationButton, abandonButton, claimButton,
                  trackButton, infoRoot, emptyBoard, questInfoView, questListItems)

    Subscription isTrackedHandle;
};

} // namespace tolvaris
