/*
 * Draws the inspected hero's card and fits its list of stats to the screen. After Initialize, the
 * presenter's setters can come in any order: each stores its part and redraws the stats from all
 * the parts, with defaults for those yet to come. The late update then sizes the list to whole
 * rows.
 */
#include "game/hub/inspect/InspectPlayerPopupView.h"

#include "core/Arithmetic.h"
#include "core/Enum.h"
#include "domain/items/EvaluatedItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/hero/equipment/EquippedItemsView.h"
#include "game/hero/stats/StatsView.h"
#include "game/items/InventoryItemView.h"
#include "game/ui/tooltips/ITooltipManager.h"

namespace tolvaris {

void InspectPlayerPopupView::OnLoaded() {
    subscriptions += fightButton->clicked.ForwardTo(fightClicked);
    subscriptions += closeButton->clicked.ForwardTo(closeClicked);
    subscriptions += equippedItemsView->itemHoldStarted.Subscribe(this, &InspectPlayerPopupView::OnItemHoldStarted);
}

void InspectPlayerPopupView::Initialize(ITooltipManager& tooltips, const IStatsCalculator& statsCalculator,
                                        bool canDuel) {
    tooltipManager = &tooltips;
    equippedItemsView->Initialize(nullptr);
    statsView->Initialize(statsCalculator);
    // canDuel decides whether the button is there at all. It stays disabled until SetStats,
    // because the presenter refuses a fight without stats.
    fightButton->SetActive(canDuel);
    fightButton->SetInteractable(false);
}

void InspectPlayerPopupView::SetProfile(const HeroPublicProfile& profile) {
    heroLevel = profile.level;
    titleLabel->SetPlainText(profile.name);
    infoLabel->SetText(fmt::format("Level {} {}", profile.level, EnumName(profile.heroClass)));
    ShowStats();
}

void InspectPlayerPopupView::SetEquippedItems(const std::vector<EvaluatedItemPtr>& equippedItems) {
    equippedItemsView->UpdateItems(equippedItems);
    // Starts from zero because the items can be set more than once. Items of level 10 and 12 give
    // 22 each time, not 44 on the second call.
    itemLevel = 0;
    for (const EvaluatedItemPtr& item : equippedItems)
        itemLevel = WrapAdd(itemLevel, item->itemLevel);
    ShowStats();
}

void InspectPlayerPopupView::SetStats(const Stats& finalStats) {
    stats = finalStats;
    fightButton->SetInteractable(true);
    ShowStats();
}

void InspectPlayerPopupView::ShowStats() {
    statsView->SetStats(stats, itemLevel, heroLevel);
}

void InspectPlayerPopupView::OnLateUpdate() {
    SceneObject* const parent = Object().Parent();
    if (!parent)
        return;
    RectTransform& list = statsList->GetRectTransform();
    const float rest = RectOf(Object()).Size().y - list.Size().y;
    // What is left for the list once the margins and the rest of the card are taken off. With a
    // parent 1000 high, a margin of 50 and a card of 700 whose list takes 400, rest is 300 and
    // room is 600. Padding of 20 and rows of 100 then give a height of 520, which is five rows,
    // since a sixth would need 620.
    const float room = RectOf(*parent).Size().y - 2 * screenMargin - rest;
    float height = list.Padding().top + list.Padding().bottom;
    for (const Ref<SceneObject>& row : statsList->Object().Children()) {
        if (!row->IsActiveSelf())
            continue;
        const float next = height + RectOf(*row).Size().y;
        // Stops at the first row that does not fit, even if a later one is smaller, so the rows in
        // view are the first ones in order. If none fits, only the padding remains.
        if (next > room)
            break;
        height = next;
    }
    // Differences of up to half a unit are ignored, so that rounding does not set the height anew
    // each frame.
    if (std::abs(list.Size().y - height) > 0.5f)
        list.SetHeight(height);
}

void InspectPlayerPopupView::OnItemHoldStarted(IInventoryItemView* cell) {
    if (cell->Item())
        tooltipManager->ShowItemPreview(cell->Item(), nullptr);
}

} // namespace tolvaris
