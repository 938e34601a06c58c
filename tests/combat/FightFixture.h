/*
 * Supplies the combat tests with a small deterministic duel and with ways to search its results.
 * The static builders make skills, steps and units, and the unit configs live in `setup` until
 * `Start` builds an engine from them. `Turn` plays one turn and returns its tree of operations,
 * which `ShapeOf` prints and `Find` searches. A change to `setup` therefore has to come before
 * `Start`, while a change to the live fight goes through `State`, `Hero` or `Wolf` afterwards.
 */
#pragma once

#include "combat/CombatRunner.h"
#include "combat/Operations.h"
#include "domain/Blueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"

#include <gmock/gmock.h>

#include <optional>

namespace tolvaris {

/// A duel without game data, so every rating is 0: a hero who acts five times before its foe's first turn.
/// Tests change `setup`, then call `Start` or go straight to `Turn`.
class FightFixture : public testing::Test {
protected:
    // A higher weapon speed means a slower unit. From an initiative of 1,000,000 the hero loses
    // 1,000,000 / 1000 = 1000 per step and is ready after 1000 steps; the wolf loses 181 and needs
    // 5525, by which time the hero has acted at 1000, 2000, 3000, 4000 and 5000.
    FightFixture() {
        setup.units = {MakeUnit("Hero", CombatTeam::TeamOne, 1000), MakeUnit("Wolf", CombatTeam::TeamTwo, 5500)};
    }

    static CombatSkillLogicBlueprint DamageStep(TargetingLogic targeting = TargetingLogic::AllEnemy) {
        CombatSkillLogicBlueprint step;
        step.logic = SkillLogic::DirectDamage;
        step.targeting = targeting;
        // At this power the weapon's 10 arrives as 10 damage.
        step.power = {1000};
        step.missCoefficient = step.blockCoefficient = 1000;
        return step;
    }

    /// Adds the buff to the fight and returns a step that applies it.
    CombatSkillLogicBlueprint BuffStep(BuffLogicType logic, int duration, std::vector<int> power,
                                       TargetingLogic targeting) {
        CombatBuffBlueprint buff;
        // Ids count from 1 in the order of the calls, so they stay unique as long as buffs are
        // added only here. The engine has to be started after the call to know the buff.
        buff.id = std::ssize(setup.buffBlueprints) + 1;
        buff.logic = logic;
        buff.duration = duration;
        buff.power = std::move(power);
        setup.buffBlueprints.push_back(std::make_shared<CombatBuffBlueprint>(buff));

        // Starting from a damage step keeps the miss and block coefficients, so a buff can be
        // dodged like a hit.
        auto step = DamageStep(targeting);
        step.logic = SkillLogic::ApplyBuff;
        step.ids = {buff.id};
        return step;
    }

    static CombatSkillConfig Skill(std::string name, const std::vector<CombatSkillLogicBlueprint>& steps,
                                   int cooldown = 0, int sliceCount = 1) {
        CombatSkillBlueprint blueprint;
        blueprint.name = std::move(name);
        blueprint.cooldown = cooldown;
        blueprint.sliceCount = sliceCount;
        CombatSkillConfig skill{std::make_shared<CombatSkillBlueprint>(blueprint), {}};
        // The steps are copied, so a test may go on changing its own step without altering the
        // skill.
        for (const auto& step : steps)
            skill.logics.push_back(std::make_shared<CombatSkillLogicBlueprint>(step));
        return skill;
    }

    /// Has 100 health and hits for 10.
    static CombatUnitConfig MakeUnit(std::string name, CombatTeam team, int weaponSpeed) {
        CombatUnitConfig unit;
        unit.name = std::move(name);
        unit.team = team;
        unit.stats = {.health = 100, .weaponMinDamage = 10, .weaponMaxDamage = 10, .weaponBaseSpeed = weaponSpeed};
        // The constant stands for a full bar, so a test can raise `stats.health` later and the
        // unit still starts unhurt.
        unit.startingHealth = CombatUnitConfig::fullHealth;
        unit.defaultSkill = Skill("Attack", {DamageStep()});
        return unit;
    }

    CombatUnitConfig& HeroConfig() { return setup.units[0]; }
    CombatUnitConfig& WolfConfig() { return setup.units[1]; }

    // Replaces a running fight. References to units, skills or turns of the old engine must not be
    // used after this.
    void Start(ICombatObserver* observer = nullptr) { engine.emplace(setup, observer, calculator); }
    // Needs an engine, as do `Hero` and `Wolf`; only `Turn` starts one by itself.
    CombatState& State() { return engine->context->state; }
    CombatUnit& Hero() { return State().units[0]; }
    CombatUnit& Wolf() { return State().units[1]; }

    const PerformTurn& Turn() {
        if (!engine)
            Start();
        return *engine->PerformNextTurn();
    }

    // The order matters: the calculator is constructed from the provider, and the engine comes
    // last so that it is destroyed before the things it was built from.
    BlueprintProvider provider;
    StatsCalculator calculator{provider};
    CombatSetup setup;
    std::optional<CombatEngine> engine;
};

/// The tree below an operation as "A B(C D)".
inline std::string ShapeOf(const CombatOperation& op) {
    // The operation passed in is not named itself, so one without children gives an empty string.
    std::string shape;
    for (const auto& child : op.children) {
        shape += shape.empty() ? "" : " ";
        shape += child->TypeName();
        if (!child->children.empty())
            shape += "(" + ShapeOf(*child) + ")";
    }
    return shape;
}

template <class T>
const T* TryFind(const CombatOperation& op) {
    // Tests the operation itself before its children, depth first, and stops at the first match.
    // Returns null if there is none.
    const T* found = op.As<T>();
    for (auto child = op.children.begin(); !found && child != op.children.end(); ++child)
        found = TryFind<T>(**child);
    return found;
}

/// The first `T` of a tree in playing order.
template <class T>
const T& Find(const CombatOperation& op) {
    const T* found = TryFind<T>(op);
    if (!found)
        throw KeyNotFoundError("No such operation in " + ShapeOf(op));
    return *found;
}

} // namespace tolvaris
