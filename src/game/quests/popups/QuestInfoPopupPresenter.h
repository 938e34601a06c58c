#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IItemPreviewManager;
class IMapPingManager;
class ISceneNavigation;

enum class QuestPopupCloseAction { None, Accepted, Claimed };

class IQuestInfoPopupView : public virtual IPopupView {
public:
    Event<> abandonClicked;
    Event<> claimClicked;
    Event<> closeClicked;
    Event<> acceptClicked;
    Event<> locateClicked;
    Event<EvaluatedItemPtr> itemHoldStarted;
    Event<EvaluatedItemPtr> itemHoldEnded;

    /// `activeQuest` is null for a quest that is not accepted.
    virtual void SetQuest(const QuestBlueprint& quest, const ActiveQuest* activeQuest,
                          bool openedFromReturnInstance) = 0;
    /// Leaves only Close, for a quest that is being claimed or abandoned, or has been.
    virtual void HideQuestActions() = 0;
};

/// One quest, and what can be done with it now: accept, locate, claim or abandon. It acts once. Until then it follows
/// the quest: one that leaves the active list meanwhile, as by its automatic claim, is offered for nothing more, and
/// offered again if a refusal or a resync brings it back.
class QuestInfoPopupPresenter final : public PopupPresenterBase {
public:
    /// `sourceId` is the world object at which the popup was opened, or 0.
    QuestInfoPopupPresenter(IPopupStack& popupStack, Ref<IQuestInfoPopupView> view, Id<QuestBlueprint> questId,
                            Id<WorldObjectInstanceBlueprint> sourceId, const IBlueprintProvider& blueprintProvider,
                            IQuestManager& questManager, IItemPreviewManager& itemPreviewManager,
                            ISceneNavigation& sceneNavigation, IMapPingManager& mapPingManager);

    /// Ends as the popup starts to close; after a claim, only when that has ended too.
    Task<QuestPopupCloseAction> WaitUntilClosed();

private:
    void OnAcceptClicked();
    void OnClaimClicked();
    void OnAbandonClicked();
    void OnLocateClicked();
    void OnCloseClicked() { Close(QuestPopupCloseAction::None); }
    void ShowQuest();
    void OnQuestsChanged();
    /// The popup's quest was active when it opened and still is.
    bool IsStillActive() const;
    void Close(QuestPopupCloseAction action);

    /// The popup takes only the first of these, and starts its flow once, also while another popup has the focus;
    /// tapping it again only tries to close the popup.
    enum class QuestAction { Accept, Claim, Abandon };
    enum class Take { Start, Repeat, Refused };
    Take TakeAction(QuestAction action);

    IPopupStack& popupStack;
    Ref<IQuestInfoPopupView> view;
    const IBlueprintProvider& blueprintProvider;
    IQuestManager& questManager;
    ISceneNavigation& sceneNavigation;
    IMapPingManager& mapPingManager;
    BlueprintPtr<QuestBlueprint> questBlueprint;
    ActiveQuestPtr activeQuest;
    const CompletionSource<QuestPopupCloseAction> answer = MakeAnswer(QuestPopupCloseAction::None);
    Task<> claimTask;
    std::optional<QuestAction> questAction;
    bool openedFromReturnInstance = false;
    bool showsActions = true;
    bool isClosing = false;
};

} // namespace tolvaris
