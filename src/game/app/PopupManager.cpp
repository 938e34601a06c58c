/*
 * Forwards the stack calls of IPopupManager to one PopupStack and opens the shared popups through
 * the inherited Show. A Show method hands over a callback that receives the view, prepares it
 * where needed and returns the presenter bound to it. Presenters are given this manager rather
 * than the stack, directly or within HubServices, so what they do with popups comes back through
 * the same forwarding methods. The manager keeps no popup list of its own; counts and membership
 * come from the stack at the moment of asking.
 */
#include "game/app/PopupManager.h"

#include "domain/provider/BlueprintProvider.h"
#include "game/hub/inspect/InspectPlayerPopupView.h"
#include "game/quests/popups/QuestInfoPopupView.h"
#include "game/state/ClientState.h"
#include "game/ui/popups/ConfirmationPopupView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/popups/ViewManager.h"
#include "game/ui/popups/WorldObjectMessagePopupView.h"

namespace tolvaris {

// Copying the services copies references, so the manager works on the caller's own objects and all
// of them must outlive it.
PopupManager::PopupManager(const PopupServices& services) : PopupServices(services) {
    // Re-raises the stack's events as the manager's own, so listeners need to know only
    // IPopupManager. The same three events must stay paired by name.
    subscriptions += popupStack.outsideClicked.ForwardTo(outsideClicked);
    subscriptions += popupStack.popupPushed.ForwardTo(popupPushed);
    subscriptions += popupStack.popupPopped.ForwardTo(popupPopped);
}

int PopupManager::Count() const {
    return popupStack.Count();
}

bool PopupManager::Contains(const IPopupPresenter* presenter) const {
    return popupStack.Contains(presenter);
}

// The caller's reference is moved on to the stack; the manager keeps none.
Task<> PopupManager::Push(Ref<IPopupPresenter> presenter) {
    return popupStack.Push(std::move(presenter));
}

Task<> PopupManager::Pop() {
    return popupStack.Pop();
}

Task<> PopupManager::Close(Ref<IPopupPresenter> presenter) {
    return popupStack.Close(std::move(presenter));
}

Task<> PopupManager::Dismiss(Ref<IPopupPresenter> presenter) {
    return popupStack.Dismiss(std::move(presenter));
}

Task<> PopupManager::Clear() {
    return popupStack.Clear();
}

SceneObject& PopupManager::PopupLayer() const {
    return popupStack.Object();
}

Task<Ref<WorldObjectMessagePopupPresenter>>
PopupManager::ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) {
    // The blueprint is dereferenced when the presenter is made, so it must not be null.
    return Show<WorldObjectMessagePopupView>(
        [&](const auto& view) { return MakeRef<WorldObjectMessagePopupPresenter>(*this, view, *blueprint); });
}

Task<Ref<WorldObjectMessagePopupPresenter>>
PopupManager::ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) {
    // Only the view type differs from the longer message; the presenter class is the same, so it
    // has to accept both views.
    return Show<WorldObjectShortMessagePopupView>(
        [&](const auto& view) { return MakeRef<WorldObjectMessagePopupPresenter>(*this, view, *blueprint); });
}

Task<Ref<InspectPlayerPopupPresenter>> PopupManager::ShowInspectPlayerPopup(const HeroPublicProfile& profile,
                                                                            bool canDuel) {
    // Filled by position, so the order must follow the fields of HubServices. The fourth entry is
    // this manager, through which the hub code reaches popups.
    const HubServices services{sceneNavigation, client, clientState, *this, combatManager, loadingScreenPresenter};
    return Show<InspectPlayerPopupView>([&](const auto& view) {
        return MakeRef<InspectPlayerPopupPresenter>(services, view, profile, canDuel, tooltipManager);
    });
}

Task<Ref<QuestInfoPopupPresenter>> PopupManager::ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                                    Id<WorldObjectInstanceBlueprint> sourceId) {
    return Show<QuestInfoPopupView>([&](const auto& view) {
        // The view gets the client state before the presenter is built on it, so the presenter's
        // constructor already meets an initialized view. The blueprint provider and quest manager
        // are dereferenced just after and must be set by then.
        view->Initialize(clientState);
        return MakeRef<QuestInfoPopupPresenter>(*this, view, questBlueprintId, sourceId, *clientState.blueprintProvider,
                                                *clientState.questManager, itemPreviewManager, sceneNavigation,
                                                mapPingManager);
    });
}

Task<Ref<ConfirmationPopupPresenter>>
PopupManager::ShowConfirmationPopup(const std::string& title, const std::string& message,
                                    const std::string& confirmButtonText, const std::string& cancelButtonText,
                                    bool disableConfirmButton, bool hideCancelButton) {
    return Show<ConfirmationPopupView>([&](const auto& view) {
        // Texts and button switches go to the view alone; the presenter is not told them, so
        // anything it needs it must get from the view.
        view->Initialize(title, message, confirmButtonText, cancelButtonText, disableConfirmButton, hideCancelButton);
        return MakeRef<ConfirmationPopupPresenter>(*this, view);
    });
}

} // namespace tolvaris
