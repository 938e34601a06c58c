#pragma once

#include "game/state/Forward.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

class ICameraOverrideController;
class ICombatManager;
class IItemPreviewManager;
class IMapPingManager;
class INotificationsManager;
class IPopupViewManager;
class ISceneNavigation;
class ITooltipManager;
class ITopCurrencyView;
class IWorldObjectViewManager;
class LoadingScreenPresenter;
class Platform;
class PopupStack;

/// What the popups are made with, besides the stores and managers that `clientState` holds.
struct PopupServices {
    IPopupViewManager& viewManager;
    IWorldObjectViewManager& worldObjectViewManager;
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
    ICameraOverrideController& cameraOverrideController;
    ITooltipManager& tooltipManager;
    ITopCurrencyView& topCurrencyView;
};

/// Makes each popup's view and presenter, and stands in for the overlay's stack.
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

    Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) override;
    Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) override;
    Shown<CombatRewardPopupPresenter> ShowRewardPopup(const CombatReward& combatReward) override;
    Shown<WorldObjectEnemyEncounterPopupPresenter> ShowWorldObjectEnemyEncounterPopup(
        BlueprintPtr<WorldObjectInstanceBlueprint> worldObject, BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
        BlueprintPtr<EnemyEncounterBlueprint> encounterBlueprint, IInteractable* sourceInteractible) override;
    Shown<ItemPreviewPopupPresenter> ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) override;
    Shown<ItemSelectedPopupPresenter> ShowItemSelected(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) override;
    Shown<InspectPlayerPopupPresenter> ShowInspectPlayerPopup(const HeroPublicProfile& profile, bool canDuel) override;
    Shown<QuestGiverPopupPresenter>
    ShowQuestGiverPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                        BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint) override;
    Shown<QuestInfoPopupPresenter> ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                      Id<WorldObjectInstanceBlueprint> sourceId) override;
    Shown<IdleReportPopupPresenter> ShowIdleReportPopup(const IdleOutcomeDto& idleOutcome) override;
    Shown<LevelUpPopupPresenter> ShowLevelUpPopup(int level) override;
    Shown<ConfirmationPopupPresenter> ShowConfirmationPopup(const std::string& title, const std::string& message,
                                                            const std::string& confirmButtonText,
                                                            const std::string& cancelButtonText,
                                                            bool disableConfirmButton, bool hideCancelButton) override;
    Shown<WorldObjectQuestInteractionPopupPresenter>
    ShowQuestInteractionPopup(BlueprintPtr<QuestBlueprint> quest,
                              BlueprintPtr<QuestObjectiveBlueprint> objective) override;
    Shown<VendorPopupPresenter> ShowVendorPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                                BlueprintPtr<VendorBlueprint> vendorBlueprint) override;
    Shown<SkillUpgradePopupPresenter>
    ShowSkillUpgradePopup(BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                          BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint) override;
    Shown<FilterSellPopupPresenter> ShowFilterSellPopup(InventoryCategory inventoryCategory) override;
    Shown<SettingsPopupPresenter> ShowSettingsPopup() override;
    Shown<IdleInfoPopupPresenter> ShowIdleInfo() override;

private:
    /// Creates a `View`, has `build` make its presenter, and pushes that. On a failure nothing is left behind.
    template <class View, class Build>
    Task<std::invoke_result_t<Build, Ref<View>>> Show(Build build);

    Subscriptions subscriptions;
};

} // namespace tolvaris
