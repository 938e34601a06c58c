/*
 * Creates and destroys the fight's unit bars and works out the screen area open to them.
 * Initialize must come before Create, which hands the buff collection to each new bar.
 */
#include "game/fight/units/CombatUnitBarManager.h"

#include "engine/ui/RectTransform.h"
#include "game/fight/units/CombatUnitBarView.h"

namespace tolvaris {

void CombatUnitBarManager::Initialize(std::shared_ptr<const CombatBuffVFXViewCollection> collection) {
    buffCollection = std::move(collection);
}

Ref<CombatUnitBarView> CombatUnitBarManager::Create() {
    const Ref<CombatUnitBarView> bar = Instantiate(viewTemplate, &Object());
    bar->Initialize(buffCollection);
    return active.emplace_back(bar);
}

void CombatUnitBarManager::Clear() {
    // The list is emptied before the bars are destroyed, so it holds none that are going away.
    for (const Ref<CombatUnitBarView>& bar : std::exchange(active, {}))
        bar->Object().Destroy();
}

FighterPlateRoom CombatUnitBarManager::Room() {
    // Turns layout units into screen pixels: a gap of 8 at scale 1.5 becomes 12.
    const float scale = Object().WorldScale().x;
    Rect bounds = RectOf(*this).ScreenRect();
    bounds.min.x += sideGap * scale;
    bounds.max.x -= sideGap * scale;
    if (ceiling && ceiling->IsActiveInHierarchy())
        bounds.max.y = std::min(bounds.max.y, RectOf(*ceiling).ScreenRect().min.y);
    return {.bounds = bounds, .gap = gap * scale};
}

} // namespace tolvaris
