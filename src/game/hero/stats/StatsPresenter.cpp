/*
 * Passes the hero's stats on to the view whenever they change, adding the hero's level and the
 * summed level of the equipped items.
 */
#include "game/hero/stats/StatsPresenter.h"

#include "core/Arithmetic.h"
#include "domain/stats/StatsCalculator.h"
#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"

namespace tolvaris {

StatsPresenter::StatsPresenter(Ref<IStatsView> view, const ClientState& clientState)
    : view(view), clientState(clientState) {
    // Comes before the subscription because the view needs the calculator to handle SetStats.
    view->Initialize(*clientState.statsCalculator);
    subscription = clientState.CurrentStats().Subscribe(this, &StatsPresenter::OnStatsChanged);
}

void StatsPresenter::OnStatsChanged(const Stats& stats) {
    int itemLevel = 0;
    for (const EvaluatedItemPtr& item : clientState.inventoryState->GetEquippedItems())
        itemLevel = WrapAdd(itemLevel, item->itemLevel);
    view->SetStats(stats, itemLevel, clientState.HeroLevel());
}

} // namespace tolvaris
