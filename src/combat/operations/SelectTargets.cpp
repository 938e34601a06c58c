/*
 * Finds the targets of one skill step. `RuleFor` turns the targeting logic into a rule, and
 * `Apply` runs the fight's units through its parts: both `Admits` filters, then the pick, then the
 * removal of the dead. The result is pushed on the target stack, which the history filter of later
 * steps reads.
 */
#include "combat/operations/SelectTargets.h"

#include "combat/CombatContext.h"
#include "combat/CombatDataError.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

/// Who may be targeted, seen from the source. Only `DeadOrAlive` admits the dead.
enum class Side { Self, Any, Enemy, Friendly, DeadOrAlive };
/// What the earlier steps of the skill use must have done with a candidate.
enum class History { Ignored, InLast, NotInLast, InNone };
/// Which of the candidates become targets.
enum class Pick { Every, Random, Highest, Lowest };

struct TargetingRule {
    TargetingLogic targeting;
    Side side;
    History history;
    Pick pick;
};

// Looked up by value, so the order of the rows is free, but a logic without a row makes `RuleFor`
// throw. `SingleUniqueRandomEnemy`, for example, draws one living enemy that no earlier step of
// the use has targeted.
constexpr TargetingRule Rules[] = {
    {TargetingLogic::Self, Side::Self, History::Ignored, Pick::Every},
    {TargetingLogic::Custom, Side::Any, History::Ignored, Pick::Every},
    {TargetingLogic::RepeatTargets, Side::Any, History::InLast, Pick::Every},
    {TargetingLogic::RepeatTargetsEnemy, Side::Enemy, History::InLast, Pick::Every},
    {TargetingLogic::RepeatTargetsFriendly, Side::Friendly, History::InLast, Pick::Every},
    {TargetingLogic::AllOther, Side::Any, History::NotInLast, Pick::Every},
    {TargetingLogic::AllOtherEnemy, Side::Enemy, History::NotInLast, Pick::Every},
    {TargetingLogic::AllOtherFriendly, Side::Friendly, History::NotInLast, Pick::Every},
    {TargetingLogic::All, Side::Any, History::Ignored, Pick::Every},
    {TargetingLogic::AllEnemy, Side::Enemy, History::Ignored, Pick::Every},
    {TargetingLogic::AllFriendly, Side::Friendly, History::Ignored, Pick::Every},
    {TargetingLogic::SingleRandom, Side::Any, History::Ignored, Pick::Random},
    {TargetingLogic::SingleRandomEnemy, Side::Enemy, History::Ignored, Pick::Random},
    {TargetingLogic::SingleRandomFriendly, Side::Friendly, History::Ignored, Pick::Random},
    {TargetingLogic::SingleDifferentRandom, Side::Any, History::NotInLast, Pick::Random},
    {TargetingLogic::SingleDifferentRandomEnemy, Side::Enemy, History::NotInLast, Pick::Random},
    {TargetingLogic::SingleDifferentRandomFriendly, Side::Friendly, History::NotInLast, Pick::Random},
    {TargetingLogic::SingleUniqueRandom, Side::Any, History::InNone, Pick::Random},
    {TargetingLogic::SingleUniqueRandomEnemy, Side::Enemy, History::InNone, Pick::Random},
    {TargetingLogic::SingleUniqueRandomFriendly, Side::Friendly, History::InNone, Pick::Random},
    {TargetingLogic::HighestHealth, Side::DeadOrAlive, History::Ignored, Pick::Highest},
    {TargetingLogic::HighestHealthEnemy, Side::Enemy, History::Ignored, Pick::Highest},
    {TargetingLogic::HighestHealthFriendly, Side::Friendly, History::Ignored, Pick::Highest},
    // As on the server, this picks a dead unit once there is one, and so finds nobody.
    {TargetingLogic::LowestHealth, Side::DeadOrAlive, History::Ignored, Pick::Lowest},
    {TargetingLogic::LowestHealthEnemy, Side::Enemy, History::Ignored, Pick::Lowest},
    {TargetingLogic::LowestHealthFriendly, Side::Friendly, History::Ignored, Pick::Lowest},
};

const TargetingRule& RuleFor(TargetingLogic targeting) {
    const auto* rule = std::ranges::find(Rules, targeting, &TargetingRule::targeting);
    if (rule == std::end(Rules))
        throw CombatDataError(fmt::format("Unsupported targeting logic: {}", static_cast<int>(targeting)));
    return *rule;
}

// `Self` does not ask whether the source is alive; `SelectTargets::Apply` drops a dead one later.
// `Any` includes the source itself.
bool Admits(Side side, const CombatUnit& source, const CombatUnit& unit) {
    switch (side) {
    case Side::Self: return &unit == &source;
    case Side::Any: return unit.IsAlive();
    case Side::Enemy: return unit.IsAlive() && unit.IsEnemyOf(source);
    case Side::Friendly: return unit.IsAlive() && !unit.IsEnemyOf(source);
    case Side::DeadOrAlive: break;
    }
    return true;
}

// With A chosen by the first step and B by the second, in the third step `InLast` admits B only,
// `NotInLast` turns away B only, and `InNone` turns away both.
bool Admits(History history, const CombatTargetStack& stack, const CombatUnit& unit) {
    switch (history) {
    case History::InLast: return stack.LastContains(unit);
    case History::NotInLast: return !stack.LastContains(unit);
    case History::InNone: return !stack.AnyContains(unit);
    case History::Ignored: break;
    }
    return true;
}

/// Among units of equal health the earliest wins.
CombatUnit* PickOne(Pick pick, const std::vector<CombatUnit*>& candidates, ICombatRandom& random) {
    // `candidates` must not be empty: the searches below dereference what they find, which would
    // be the end of the list. The caller checks this.
    if (pick == Pick::Random)
        return random.FromList(candidates);
    const auto health = [](const CombatUnit* unit) { return unit->state.health; };
    return pick == Pick::Highest ? *std::ranges::max_element(candidates, {}, health)
                                 : *std::ranges::min_element(candidates, {}, health);
}

bool Contains(const std::vector<CombatUnit*>& units, const CombatUnit& unit) {
    // Looks for the same object, not an equal one, so pointers on the stack hold only while the
    // fight's units stay where they are in memory.
    return std::ranges::find(units, &unit) != units.end();
}

} // namespace

bool CombatTargetStack::LastContains(const CombatUnit& unit) const {
    // In the first step there is no last list, so `InLast` admits nobody and `NotInLast`
    // everybody.
    return !targets.empty() && Contains(targets.back(), unit);
}

bool CombatTargetStack::AnyContains(const CombatUnit& unit) const {
    return std::ranges::any_of(targets, [&](const auto& step) { return Contains(step, unit); });
}

void SelectTargets::Apply() {
    const TargetingRule& rule = RuleFor(targeting);
    targets.reserve(context->state.units.size());
    for (auto& unit : context->state.units)
        if (Admits(rule.side, sourceUnit, unit) && Admits(rule.history, targetStack, unit))
            targets.push_back(&unit);
    if (rule.pick != Pick::Every && !targets.empty())
        targets = {PickOne(rule.pick, targets, *context->random)};
    // Comes after the pick, so a dead unit picked under `DeadOrAlive` leaves the step without a
    // target instead of passing the choice to the next unit.
    std::erase_if(targets, [](const CombatUnit* unit) { return !unit->IsAlive(); });
    // Pushed even when empty, so the last list is that of the step just before: if it found
    // nobody, a following `RepeatTargets` finds nobody either. Pushing before the filters ran
    // would make the step see its own list as history.
    targetStack.targets.push_back(targets);
}

} // namespace tolvaris
