#include "combat/CombatContext.h"
#include "combat/CombatDataError.h"
#include "combat/PerMille.h"
#include "combat/PowerValues.h"
#include "combat/buffs/CombatBuffLogicBase.h"
#include "combat/operations/DirectDamageSkill.h"
#include "domain/stats/IStatsCalculator.h"

#include <fmt/format.h>

#include <algorithm>

namespace tolvaris {
namespace {

using enum BuffLogicOutput;

void Hurt(CombatUnit& unit, int damage) {
    unit.state.health = std::max(0, WrapSub(unit.state.health, damage));
}

/// A buff whose counter is its remaining turns; reapplying it starts them anew.
class TimedLogic : public CombatBuffLogicBase {
public:
    BuffLogicOutput OnReapply() override {
        Restart();
        return HiddenEffect;
    }

protected:
    void Restart() { buff->state.remainingTurns = buff->config.blueprint->duration; }

    void CountDown() {
        if (!buff->IsEndless())
            buff->state.remainingTurns = WrapSub(buff->state.remainingTurns, 1);
    }
};

/// Damages the carrier as its turn begins. Defense, blocks, critical hits and modifiers do not apply.
class SimpleDamageOverTimeLogic final : public TimedLogic {
public:
    BuffLogicType Type() const override { return BuffLogicType::SimpleDamageOverTime; }

    BuffLogicOutput OnTurnBegin() override {
        Hurt(buff->state.GetTarget(), GetDamage());
        return VisibleEffect;
    }

    BuffLogicOutput OnTurnEnd() override {
        CountDown();
        return HiddenEffect;
    }

private:
    int GetDamage() const {
        const CombatBuffBlueprint& blueprint = *buff->config.blueprint;
        const int power = PowerValue(blueprint, 0);
        const Stats& stats = buff->state.GetSource().state.evaluatedStats;
        const int level = buff->state.GetSource().config->level;
        if (blueprint.scalingType == SkillScalingType::Power)
            return DirectDamageSkill::GetDamageFromPower(stats, level, power, context->statsCalculator);
        if (blueprint.scalingType == SkillScalingType::Attack) {
            // Here the power is a bonus on the average hit, not a share of it as in a damage step.
            const int average = WrapAdd(stats.weaponMinDamage, stats.weaponMaxDamage) / 2;
            const int hit = AddPerMille(average, context->statsCalculator.GetWeaponDamageMultiplier(stats, level));
            return AddPerMille(hit, power);
        }
        return power;
    }
};

/// Heals the carrier, up to its maximum, as its turn ends.
class SimpleHealOverTimeLogic final : public TimedLogic {
public:
    BuffLogicType Type() const override { return BuffLogicType::SimpleHealOverTime; }

    BuffLogicOutput OnTurnEnd() override {
        CombatUnitState& carrier = buff->state.GetTarget().state;
        const int healed = WrapAdd(carrier.health, PowerValue(*buff->config.blueprint, 0));
        carrier.health = std::min(healed, carrier.evaluatedStats.health);
        CountDown();
        return VisibleEffect;
    }
};

/// Counts its applications; on reaching the first power value it deals the second as damage.
class ThresholdDamageLogic final : public CombatBuffLogicBase {
public:
    BuffLogicType Type() const override { return BuffLogicType::ThresholdDamage; }

    BuffLogicOutput OnApply() override {
        if (buff->state.remainingTurns < 0)
            buff->state.remainingTurns = 1;
        return HiddenEffect;
    }

    BuffLogicOutput OnReapply() override {
        const CombatBuffBlueprint& blueprint = *buff->config.blueprint;
        int& count = buff->state.remainingTurns;
        count = WrapAdd(count, 1);
        if (count < PowerValue(blueprint, 0))
            return HiddenEffect;
        Hurt(buff->state.GetTarget(), PowerValue(blueprint, 1));
        count = -1;
        return VisibleEffect;
    }

    BuffLogicOutput OnExpire() override { return VisibleEffect; }
};

/// Does nothing but carry its record's modifier. It alone counts down as the turn begins.
class BoostAbilityLogic final : public TimedLogic {
public:
    BuffLogicType Type() const override { return BuffLogicType::BoostAbility; }

    BuffLogicOutput OnApply() override {
        Restart();
        return VisibleEffect;
    }

    BuffLogicOutput OnTurnBegin() override {
        CountDown();
        return HiddenEffect;
    }
};

/// Takes the carrier's action. Its counter runs down even when the stun is endless.
class StunLogic final : public TimedLogic {
public:
    BuffLogicType Type() const override { return BuffLogicType::Stun; }

    BuffLogicOutput OnTurnBegin() override { return VisibleEffect | TurnSkip; }

    BuffLogicOutput OnTurnEnd() override {
        buff->state.remainingTurns = WrapSub(buff->state.remainingTurns, 1);
        return HiddenEffect;
    }
};

} // namespace

std::unique_ptr<CombatBuffLogicBase> CombatBuffLogicBase::Create(BuffLogicType type) {
    switch (type) {
    case BuffLogicType::SimpleDamageOverTime: return std::make_unique<SimpleDamageOverTimeLogic>();
    case BuffLogicType::SimpleHealOverTime: return std::make_unique<SimpleHealOverTimeLogic>();
    case BuffLogicType::ThresholdDamage: return std::make_unique<ThresholdDamageLogic>();
    case BuffLogicType::BoostAbility: return std::make_unique<BoostAbilityLogic>();
    case BuffLogicType::Stun: return std::make_unique<StunLogic>();
    }
    throw CombatDataError(fmt::format("Buff logic {} is not implemented", static_cast<int>(type)));
}

} // namespace tolvaris
