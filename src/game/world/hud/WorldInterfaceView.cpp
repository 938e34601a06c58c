/*
 * Backs the HUD's view interface with the parts of its template. OnLoaded forwards button clicks
 * to the interface's events, SetCurrentArea writes the area's labels, and ReadoutsOnScreen reports
 * where the area and bag counts show.
 */
#include "game/world/hud/WorldInterfaceView.h"

#include "domain/Blueprints.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/items/loot/InventoryItemCountView.h"
#include "game/quests/bar/QuestBarView.h"
#include "game/ui/bars/CurrencyItemView.h"
#include "game/ui/bars/HealthbarView.h"
#include "game/world/hud/XPBarView.h"

namespace tolvaris {

void WorldInterfaceView::OnLoaded() {
    const auto wire = [this](Button* button, Event<>& event) {
        // A template may lack some buttons; the event of a missing one is then never raised from
        // here.
        if (button)
            subscriptions += button->clicked.ForwardTo(event);
    };
    wire(mapButton, mapButtonClicked);
    wire(emoteButton, emoteButtonClicked);
    wire(worldButton, worldButtonClicked);
    wire(settingsButton, settingsButtonClicked);
    wire(chatButton, chatButtonClicked);
    wire(idleButton, idleButtonClicked);
}

std::vector<Rect> WorldInterfaceView::ReadoutsOnScreen() const {
    std::vector<Rect> rects;
    if (!Object().IsActiveInHierarchy())
        return rects;
    // The alpha is tested besides the active state because SetCurrentArea hides the pill by alpha
    // alone: without an area it stays active at alpha 0 and must not be reported.
    if (areaPill && areaPill->Object().IsActiveInHierarchy() && areaPill->Alpha() > 0)
        rects.push_back(RectOf(*areaPill).ScreenRect());
    if (inventoryItemCountView && inventoryItemCountView->Object().IsActiveInHierarchy())
        rects.push_back(RectOf(*inventoryItemCountView).ScreenRect());
    return rects;
}

void WorldInterfaceView::SetCurrentArea(const AreaBlueprint* areaBlueprint) {
    areaLabel->SetPlainText(areaBlueprint ? areaBlueprint->name : "");
    areaLevelLabel->SetText(areaBlueprint ? std::to_string(areaBlueprint->level) : "");
    // Only the alpha changes, so the pill's object stays active; ReadoutsOnScreen relies on this
    // value to leave it out.
    if (areaPill)
        areaPill->SetAlpha(areaBlueprint ? 1 : 0);
}

ICurrencyItemView& WorldInterfaceView::EnergyView() const {
    return *energyView;
}

ICurrencyItemView& WorldInterfaceView::GoldView() const {
    return *goldView;
}

ICurrencyItemView& WorldInterfaceView::GemsView() const {
    return *gemsView;
}

IQuestBarView& WorldInterfaceView::GetQuestBarView() const {
    return *questBarView;
}

IHealthBarView& WorldInterfaceView::HealthBarView() const {
    return *healthbarView;
}

IXPBarView& WorldInterfaceView::GetXPBarView() const {
    return *xpBarView;
}

} // namespace tolvaris
