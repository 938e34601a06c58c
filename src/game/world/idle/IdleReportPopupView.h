#pragma once

#include "game/ui/popups/PopupViewBase.h"
#include "game/world/idle/IdleReportPopupPresenter.h"

namespace tolvaris {

class IdleItemCountView;
class IdleMobKillView;
class Label;
class ProgressBar;
class ScrollView;
class SimpleButton;
struct RewardCollection;

class IdleReportPopupView final : public PopupViewBase, public IIdleReportPopupView {
public:
    void Initialize(const IdleOutcomeDto& idleOutcome, const IBlueprintProvider& blueprintProvider,
                    const IWorldObjectViewManager& worldObjectViewManager) override;

private:
    void OnLoaded() override;
    void ShowGoldAndExperience(const RewardCollection& rewards);
    void ShowItems(const InventoryItemList& items);
    void ShowIdleTime(double seconds, int maxSeconds);

    Ref<SimpleButton> okButton;
    Ref<SceneObject> goldRoot;
    Ref<Label> goldLabel;
    Ref<SceneObject> xpRoot;
    Ref<Label> xpLabel;
    Ref<Label> adventureLabel;
    Ref<Label> idleTimeLabel;
    Ref<ProgressBar> idleProgress;
    Ref<ScrollView> scrollRect;
    Template<IdleItemCountView> itemCountTemplate;
    Ref<SceneObject> itemCountRoot;
    Template<IdleMobKillView> mobKillTemplate;
    Ref<SceneObject> mobKillRoot;
    /// Each holds a list and its heading, and is hidden while the list is empty.
    Ref<SceneObject> itemSection;
    Ref<SceneObject> mobSection;
    /// Holds the gold and the experience, and is hidden when neither shows.
    OptionalRef<SceneObject> gainsRow;
    /// Shown in place of the gains and the lists when the idle time brought nothing.
    OptionalRef<SceneObject> nothingNote;
    /// Names the longest idle time that counts, which the bar is measured against.
    OptionalRef<Label> idleLimitLabel;
    SCENE_MEMBERS(IdleReportPopupView, PopupViewBase, okButton, goldRoot, goldLabel, xpRoot, xpLabel, adventureLabel,
                  idleTimeLabel, idleProgress, scrollRect, itemCountTemplate, itemCountRoot, mobKillTemplate,
                  mobKillRoot, itemSection, mobSection, gainsRow, nothingNote, idleLimitLabel)
};

} // namespace tolvaris
