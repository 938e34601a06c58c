#include "game/fight/units/CombatUnitBarManager.h"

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
    for (const Ref<CombatUnitBarView>& bar : std::exchange(active, {}))
        bar->Object().Destroy();
}

} // namespace tolvaris
