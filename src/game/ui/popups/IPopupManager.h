#pragma once

#include "domain/Enums.h"
#include "game/state/Forward.h"
#include "game/ui/popups/IPopupStack.h"

#include <string>

namespace tolvaris {

class CombatRewardPopupPresenter;
class ConfirmationPopupPresenter;
class FilterSellPopupPresenter;
class IdleInfoPopupPresenter;
class IdleReportPopupPresenter;
class IInteractable;
class InspectPlayerPopupPresenter;
class ItemPreviewPopupPresenter;
class ItemSelectedPopupPresenter;
class LevelUpPopupPresenter;
class QuestGiverPopupPresenter;
class QuestInfoPopupPresenter;
class SettingsPopupPresenter;
class SkillUpgradePopupPresenter;
class VendorPopupPresenter;
class WorldObjectEnemyEncounterPopupPresenter;
class WorldObjectMessagePopupPresenter;
class WorldObjectQuestInteractionPopupPresenter;
struct CombatReward;
struct HeroPublicProfile;
struct IdleOutcomeDto;

/// Every popup of a session. Each operation ends when its popup is fully shown and gives the presenter, whose own wait
/// operation tells the answer. Arguments are read before the operation returns.
class IPopupManager : public IPopupStack {
public:
    template <class Presenter>
    using Shown = Task<Ref<Presenter>>;

    virtual Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) = 0;
    virtual Shown<WorldObjectMessagePopupPresenter>
    ShowWorldObjectShortMessagePopup(BlueprintPtr<MessageBlueprint> blueprint) = 0;
    virtual Shown<CombatRewardPopupPresenter> ShowRewardPopup(const CombatReward& combatReward) = 0;
    virtual Shown<WorldObjectEnemyEncounterPopupPresenter> ShowWorldObjectEnemyEncounterPopup(
        BlueprintPtr<WorldObjectInstanceBlueprint> worldObject, BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
        BlueprintPtr<EnemyEncounterBlueprint> encounterBlueprint, IInteractable* sourceInteractible) = 0;
    /// `otherItem`, which may be null, is shown for comparison.
    virtual Shown<ItemPreviewPopupPresenter> ShowItemPreview(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) = 0;
    virtual Shown<ItemSelectedPopupPresenter> ShowItemSelected(EvaluatedItemPtr item, EvaluatedItemPtr otherItem) = 0;
    virtual Shown<InspectPlayerPopupPresenter> ShowInspectPlayerPopup(const HeroPublicProfile& profile,
                                                                      bool canDuel) = 0;
    virtual Shown<QuestGiverPopupPresenter>
    ShowQuestGiverPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                        BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint) = 0;
    virtual Shown<QuestInfoPopupPresenter> ShowQuestInfoPopup(Id<QuestBlueprint> questBlueprintId,
                                                              Id<WorldObjectInstanceBlueprint> sourceId) = 0;
    virtual Shown<IdleReportPopupPresenter> ShowIdleReportPopup(const IdleOutcomeDto& idleOutcome) = 0;
    virtual Shown<LevelUpPopupPresenter> ShowLevelUpPopup(int level) = 0;
    virtual Shown<ConfirmationPopupPresenter>
    ShowConfirmationPopup(const std::string& title, const std::string& message, const std::string& confirmButtonText,
                          const std::string& cancelButtonText, bool disableConfirmButton = false,
                          bool hideCancelButton = false) = 0;
    virtual Shown<WorldObjectQuestInteractionPopupPresenter>
    ShowQuestInteractionPopup(BlueprintPtr<QuestBlueprint> quest, BlueprintPtr<QuestObjectiveBlueprint> objective) = 0;
    virtual Shown<VendorPopupPresenter> ShowVendorPopup(BlueprintPtr<WorldObjectInstanceBlueprint> worldObject,
                                                        BlueprintPtr<WorldObjectBlueprint> worldObjectBlueprint,
                                                        BlueprintPtr<VendorBlueprint> vendorBlueprint) = 0;
    virtual Shown<SkillUpgradePopupPresenter>
    ShowSkillUpgradePopup(BlueprintPtr<HeroSkillBlueprint> currentHeroSkillBlueprint,
                          BlueprintPtr<CombatSkillBlueprint> upgradeCombatSkillBlueprint) = 0;
    virtual Shown<FilterSellPopupPresenter> ShowFilterSellPopup(InventoryCategory inventoryCategory) = 0;
    virtual Shown<SettingsPopupPresenter> ShowSettingsPopup() = 0;
    virtual Shown<IdleInfoPopupPresenter> ShowIdleInfo() = 0;
};

} // namespace tolvaris
