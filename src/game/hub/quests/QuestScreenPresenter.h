#pragma once

#include "core/Event.h"
#include "game/state/Forward.h"
#include "game/ui/navigation/ScreenManager.h"

namespace tolvaris {

class IQuestsScreenView : public virtual IScreenView {
public:
    Event<> backClicked;
    Event<> campaignClicked;
    Event<> reputationClicked;
    Event<BlueprintPtr<QuestBlueprint>> questClicked;
    Event<> trackClicked;
    Event<> abandonClicked;
    Event<> claimClicked;

    virtual void Initialize(const ClientState& clientState) = 0;
    virtual void UpdateQuestList(const std::vector<ActiveQuestPtr>& quests) = 0;
    virtual void SelectQuest(const ActiveQuest& quest) = 0;
    virtual void HideQuest() = 0;
};

/// The quest log: the active quests, and the details of the one that the player picks.
class QuestScreenPresenter final : public IScreenPresenter {
public:
    QuestScreenPresenter(Ref<IQuestsScreenView> view, const ClientState& clientState);

    /// Back was tapped. The scene that holds the log decides where that leads.
    Event<> backRequested;

    Task<> Show() override { return view->Show(); }
    Task<> Hide() override;
    /// Closes the details.
    void HideQuest();

private:
    void OnQuestsChanged();
    void OnQuestClicked(const BlueprintPtr<QuestBlueprint>& blueprint);
    void OnTrackClicked();
    void OnAbandonClicked();
    void OnClaimClicked();
    void OnBackClicked();

    Ref<IQuestsScreenView> view;
    IQuestManager& questManager;
    /// Null while no details are shown.
    ActiveQuestPtr currentQuest;
    Subscriptions subscriptions;
};

} // namespace tolvaris
