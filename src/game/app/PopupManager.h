/*
 * Declares the bundle of references that popups are built from and the manager that uses it.
 * PopupManager inherits the bundle privately, so its methods name the services directly while
 * outsiders see them only through Services(), whose result is valid as long as the manager lives.
 * The public methods either pass through to the popup stack or open one particular popup and
 * return its presenter in a task.
 */
#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

// Declarations are enough here because the services are held by reference; a source file that
// calls into one must include its header.
class ICombatManager;
class IItemPreviewManager;
class IMapPingManager;
class INotificationsManager;
class IPopupViewManager;
class ISceneNavigation;
class ITooltipManager;
class IWorldObjectViewManager;
class LoadingScreenPresenter;
class Platform;
class PopupStack;

/// What the session's popups are made with, besides the stores and managers that `clientState` holds.
struct PopupServices {
    // With references alone, the bundle owns nothing, must be given every entry when it is made
    // and cannot be assigned afterwards. A list without field names fills it in this order, so a
    // new entry in the middle shifts those after it.
    IPopupViewManager& viewManager;
    IWorldObjectViewManager& worldObjectViewManager;
    // The one place where open popups are kept; the manager's count, membership and events come
    // from it.
    PopupStack& popupStack;
    IGameClient& client;
    ClientState& clientState;
    ICombatManager& combatManager;
    ISceneNavigation& sceneNavigation;
    LoadingScreenPresenter& loadingScreenPresenter;
    IServerTime& serverTime;
    IAnnouncements& announcements;
    INotificationsManager& notificationsManager;
    IAnalyticsManager& analyticsManager;
    Platform& platform;
    IItemPreviewManager& itemPreviewManager;
    IMapPingManager& mapPingManager;
    ITooltipManager& tooltipManager;
};

/// Makes the popups that several features open, and stands in for the overlay's stack.
class PopupManager final : public IPopupManager, private PopupServices {
public:
    explicit PopupManager(const PopupServices& services);

    int Count() const override;
    bool Contains(const IPopupPresenter* presenter) const override;
    Task<> Push(Ref<IPopupPresenter> presenter) override;
    Task<> Pop() override;
    Task<> Close(Ref<IPopupPresenter> presenter) override;
    Task<> Dismiss(Ref<IPopupPresenter> presenter) override;
    Task<> Clear() override;

    // Shown<T> has to stay the same type as Task<Ref<T>>, which the definitions spell out.
    Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) override;
    Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) override;
    Shown<InspectPlayerPopupPresenter> ShowInspectPlayerPopup(const HeroPublicProfile& profile, bool canDuel) override;
    Shown<QuestInfoPopupPresenter> ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                      Id<WorldObjectInstanceBlueprint> sourceId) override;
    Shown<ConfirmationPopupPresenter> ShowConfirmationPopup(const std::string& title, const std::string& message,
                                                            const std::string& confirmButtonText,
                                                            const std::string& cancelButtonText,
                                                            bool disableConfirmButton, bool hideCancelButton) override;

    /// For whoever opens a popup from outside the features, as a journey does.
    const PopupServices& Services() const { return *this; }

private:
    // Private, as these two overrides answer the base interface and are not meant for callers of
    // this class.
    IPopupViewManager& PopupViewManager() const override { return viewManager; }
    SceneObject& PopupLayer() const override;

    // Holds the three forwards from the stack. As a member of the derived class it is destroyed
    // before the events in the base class that the forwards lead to.
    Subscriptions subscriptions;
};

} // namespace tolvaris
