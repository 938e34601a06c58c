/*
 * Plays turns on a shared context. A turn is applied before it joins the context's `turns`, so one
 * that throws is not recorded. The returned pointer shares ownership of the context while pointing
 * at the turn inside it.
 */
#include "combat/CombatEngine.h"

#include "core/Arithmetic.h"
#include "core/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {

CombatEngine::CombatEngine(const CombatSetup& setup, ICombatObserver* observer, const IStatsCalculator& statsCalculator)
    : context(std::make_shared<CombatContext>(setup, observer, statsCalculator)) {}

std::shared_ptr<const PerformTurn> CombatEngine::PerformNextTurn() {
    auto turn = CombatOperation::Create<PerformTurn>(*context);
    turn->context = context.get();
    turn->Apply();
    return {context, context->turns.emplace_back(std::move(turn)).get()};
}

int CombatEngine::GetHeroHealthCurrency(std::int64_t heroId) const {
    const auto& units = context->state.units;
    const auto hero = std::ranges::find(units, heroId, [](const CombatUnit& unit) { return unit.config->heroId; });
    if (hero == units.end())
        throw InvalidOperationError(fmt::format("Hero {} takes no part in this fight", heroId));
    const int max = hero->config->stats.health;
    if (max == 0)
        return 0;
    constexpr int full = CombatSetup::fullHealthCurrency;
    // The extra point makes up for rounding down at the start: with a maximum of 200, currency 333
    // starts at 66 health; 67 reads back as 335, 66 only as 330.
    const int health = std::min(WrapAdd(hero->state.health, 1), max);
    return std::min(Divide(WrapMul(health, full), max), full);
}

} // namespace tolvaris
