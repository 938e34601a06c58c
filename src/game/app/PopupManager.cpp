#include "game/app/PopupManager.h"

#include "core/ScopeGuard.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/platform/Platform.h"
#include "game/hero/skills/SkillUpgradePopupView.h"
#include "game/hub/inspect/InspectPlayerPopupView.h"
#include "game/hub/settings/SettingsPopupView.h"
#include "game/items/popups/CombatRewardPopupView.h"
#include "game/items/popups/FilterSellPopupView.h"
#include "game/items/popups/ItemPreviewPopupView.h"
#include "game/items/popups/ItemSelectedPopupView.h"
#include "game/items/vendor/VendorPopupView.h"
#include "game/overlay/levelup/LevelUpPopupView.h"
#include "game/quests/popups/QuestGiverPopupView.h"
#include "game/quests/popups/QuestInfoPopupView.h"
#include "game/state/ClientState.h"
#include "game/ui/popups/ConfirmationPopupView.h"
#include "game/ui/popups/PopupStack.h"
#include "game/ui/popups/ViewManager.h"
#include "game/ui/popups/WorldObjectMessagePopupView.h"
#include "game/ui/popups/WorldObjectQuestInteractionPopupView.h"
#include "game/world/IInteractable.h"
#include "game/world/encounters/WorldObjectEnemyEncounterPopupView.h"
#include "game/world/idle/IdleInfoPopupView.h"
#include "game/world/idle/IdleReportPopupView.h"
#include "protocol/records/HeroDtos.h"

namespace tolvaris {

PopupManager::PopupManager(const PopupServices& services) : PopupServices(services) {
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

template <class View, class Build>
Task<std::invoke_result_t<Build, Ref<View>>> PopupManager::Show(Build build) {
    const Ref<View> view = viewManager.Create<View>(popupStack.Object());
    ScopeGuard destroyView([&view] { view->Destroy(); });
    // Before the first wait, so that what `build` refers to is still there.
    const auto presenter = build(view);
    destroyView.Dismiss();

    try {
        co_await popupStack.Push(presenter);
    } catch (...) {
        Ignore(popupStack.Dismiss(presenter));
        throw;
    }
    co_return presenter;
}

Task<Ref<WorldObjectMessagePopupPresenter>>
PopupManager::ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) {
    return Show<WorldObjectMessagePopupView>(
        [&](const auto& view) { return MakeRef<WorldObjectMessagePopupPresenter>(*this, view, *blueprint); });
}

Task<Ref<WorldObjectMessagePopupPresenter>>
PopupManager::ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) {
    return Show<WorldObjectShortMessagePopupView>(
        [&](const auto& view) { return MakeRef<WorldObjectMessagePopupPresenter>(*this, view, *blueprint); });
}

Task<Ref<CombatRewardPopupPresenter>> PopupManager::ShowRewardPopup(const CombatReward& combatReward) {
    return Show<CombatRewardPopupView>([&](const auto& view) {
        return MakeRef<CombatRewardPopupPresenter>(view, *this, combatReward, clientState, itemPreviewManager);
    });
}

Task<Ref<WorldObjectEnemyEncounterPopupPresenter>> PopupManager::ShowWorldObjectEnemyEncounterPopup(
    BlueprintPtr<WorldObjectInstanceBlueprint> worldObject, BlueprintPtr<WorldObjectBlueprint>,
    BlueprintPtr<EnemyEncounterBlueprint> encounterBlueprint, IInteractable* sourceInteractible) {
    return Show<WorldObjectEnemyEncounterPopupView>([&](const auto& view) {
        return MakeRef<WorldObjectEnemyEncounterPopupPresenter>(
            FightServices{*this, client, clientState, combatManager, sceneNavigation, loadingScreenPresenter}, view,
            GroupEncounter{worldObject, encounterBlueprint, sourceInteractible}, worldObjectViewManager, serverTime);
    });
}

Task<Ref<ItemPreviewPopupPresenter>> PopupManager::ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) {
    return Show<ItemPreviewPopupView>([&](const auto& view) {
        view->Initialize(clientState);
        return MakeRef<ItemPreviewPopupPresenter>(*this, view, *item, otherItem.get());
    });
}

Task<Ref<ItemSelectedPopupPresenter>> PopupManager::ShowItemSelected(EvaluatedItemPtr item,
                                                                     EvaluatedItemPtr otherItem) {
    return Show<ItemSelectedPopupView>([&](const auto& view) {
        view->Initialize(clientState);
        return MakeRef<ItemSelectedPopupPresenter>(*this, view, *item, otherItem.get(), *clientState.progressionState,
                                                   clientState.currentHero->heroClass, *clientState.inventoryState);
    });
}

Task<Ref<InspectPlayerPopupPresenter>> PopupManager::ShowInspectPlayerPopup(const HeroPublicProfile& profile,
                                                                            bool canDuel) {
    const HubServices services{sceneNavigation, client, clientState, *this, combatManager, loadingScreenPresenter};
    return Show<InspectPlayerPopupView>([&](const auto& view) {
        return MakeRef<InspectPlayerPopupPresenter>(view, profile, services, tooltipManager, canDuel);
    });
}

Task<Ref<QuestGiverPopupPresenter>>
PopupManager::ShowQuestGiverPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                  BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint) {
    return Show<QuestGiverPopupView>([&](const auto& view) {
        return MakeRef<QuestGiverPopupPresenter>(*this, view, *clientState.questManager, *worldObject,
                                                 *worldObjectBlueprint);
    });
}

Task<Ref<QuestInfoPopupPresenter>> PopupManager::ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                                    Id<WorldObjectInstanceBlueprint> sourceId) {
    return Show<QuestInfoPopupView>([&](const auto& view) {
        view->Initialize(clientState);
        return MakeRef<QuestInfoPopupPresenter>(*this, view, *clientState.blueprintProvider, *clientState.questManager,
                                                itemPreviewManager, questBlueprintId, sceneNavigation, mapPingManager,
                                                sourceId);
    });
}

Task<Ref<IdleReportPopupPresenter>> PopupManager::ShowIdleReportPopup(const IdleOutcomeDto& idleOutcome) {
    return Show<IdleReportPopupView>([&](const auto& view) {
        view->Initialize(idleOutcome, *clientState.blueprintProvider, worldObjectViewManager);
        return MakeRef<IdleReportPopupPresenter>(*this, view);
    });
}

Task<Ref<LevelUpPopupPresenter>> PopupManager::ShowLevelUpPopup(int level) {
    return Show<LevelUpPopupView>([&](const auto& view) {
        return MakeRef<LevelUpPopupPresenter>(*this, view, tooltipManager, level, clientState);
    });
}

Task<Ref<ConfirmationPopupPresenter>>
PopupManager::ShowConfirmationPopup(const std::string& title, const std::string& message,
                                    const std::string& confirmButtonText, const std::string& cancelButtonText,
                                    bool disableConfirmButton, bool hideCancelButton) {
    return Show<ConfirmationPopupView>([&](const auto& view) {
        view->Initialize(title, message, confirmButtonText, cancelButtonText, disableConfirmButton, hideCancelButton);
        return MakeRef<ConfirmationPopupPresenter>(*this, view);
    });
}

Task<Ref<WorldObjectQuestInteractionPopupPresenter>>
PopupManager::ShowQuestInteractionPopup(BlueprintPtr<QuestBlueprint> quest,
                                        BlueprintPtr<QuestObjectiveBlueprint> objective) {
    return Show<WorldObjectQuestInteractionPopupView>([&](const auto& view) {
        return MakeRef<WorldObjectQuestInteractionPopupPresenter>(*this, view, quest, objective,
                                                                  *clientState.questManager);
    });
}

Task<Ref<VendorPopupPresenter>> PopupManager::ShowVendorPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                              BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                                              BlueprintPtr<VendorBlueprint> vendorBlueprint) {
    return Show<VendorPopupView>([&](const auto& view) {
        view->Initialize(clientState);
        return MakeRef<VendorPopupPresenter>(*this, view, worldObject, *worldObjectBlueprint, vendorBlueprint,
                                             itemPreviewManager, client, clientState, &cameraOverrideController,
                                             announcements);
    });
}

Task<Ref<SkillUpgradePopupPresenter>>
PopupManager::ShowSkillUpgradePopup(BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                                    BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint) {
    return Show<SkillUpgradePopupView>([&](const auto& view) {
        return MakeRef<SkillUpgradePopupPresenter>(*this, view, currentHeroSkillBlueprint, upgradeCombatSkillBlueprint,
                                                   clientState, topCurrencyView, tooltipManager, announcements);
    });
}

Task<Ref<FilterSellPopupPresenter>> PopupManager::ShowFilterSellPopup(InventoryCategory inventoryCategory) {
    return Show<FilterSellPopupView>([&](const auto& view) {
        return MakeRef<FilterSellPopupPresenter>(*this, view, clientState, client, inventoryCategory, analyticsManager,
                                                 platform.GetPreferences());
    });
}

Task<Ref<SettingsPopupPresenter>> PopupManager::ShowSettingsPopup() {
    return Show<SettingsPopupView>([&](const auto& view) {
        return MakeRef<SettingsPopupPresenter>(*this, view, sceneNavigation, notificationsManager, clientState, client,
                                               platform);
    });
}

Task<Ref<IdleInfoPopupPresenter>> PopupManager::ShowIdleInfo() {
    return Show<IdleInfoPopupView>([&](const auto& view) {
        return MakeRef<IdleInfoPopupPresenter>(*this, view, clientState, serverTime, worldObjectViewManager, client,
                                               analyticsManager, announcements);
    });
}

} // namespace tolvaris
