/*
 * Follows single skills through the operation tree and checks the outcome each one records:
 * damage, block, dodge, knockback, buffs and their expiry. The tests give the hero or wolf a
 * prepared skill, play a turn and look up the operation of interest by type. They rely on the hero
 * acting first and several times in a row, so consecutive calls of `Turn` are consecutive hero
 * turns. The last test feeds in broken blueprints and expects errors that say what is wrong.
 */
#include "FightFixture.h"
#include "combat/CombatDataError.h"

namespace tolvaris {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using SkillTest = FightFixture;

TEST_F(SkillTest, AnOutcomeRecordsHowTheHitWent) {
    using enum AttackDetails;
    // The rows also fix the order of the checks: a certain miss wins over a certain dodge, and a
    // dodge over a block. A block of 9 leaves 10 - 9 = 1 damage, and 10 or more blocks fully. The
    // lowest int as block counts as a full block too, which agrees with 10 minus that value
    // wrapping below zero. `rawDamage` keeps the 10 that was avoided. In the killing row, 10
    // becomes 100 through the hero's bonus of 9000 and 150 through the wolf's 500.
    const struct {
        CombatModifierStats hero, wolf;
        int block, damage, rawDamage;
        AttackDetails details;
        int knockback;
    } cases[] = {
        {{}, {}, 0, 10, 10, None, 100'000},
        {{.criticalChance = 1000}, {}, 0, 15, 15, CriticalHit, 100'000},
        {{.missChance = 1000}, {.dodgeChance = 1000}, 0, 0, 10, Missed, 0},
        {{}, {.blockChance = 1000, .dodgeChance = 1000}, 0, 0, 10, Dodged, 0},
        {{}, {.blockChance = 1000}, 9, 1, 10, Blocked, 100'000},
        {{}, {.blockChance = 1000}, 10, 0, 10, Blocked | FullyBlocked, 100'000},
        {{}, {.blockChance = 1000}, INT32_MIN, 0, 10, Blocked | FullyBlocked, 100'000},
        {{.damage = 9000, .knockback = 900}, {.damageTaken = 500}, 0, 150, 150, KilledTarget, 181'000},
        {{}, {.modifierResistance = 1000}, 0, 10, 10, None, 819'000},
    };
    auto step = DamageStep();
    // Outcomes hold knockback in thousandths, so 100 is recorded as 100,000. A blocked hit still
    // pushes its target, while a missed or dodged one does not.
    step.knockback = 100;
    HeroConfig().skills = {Skill("Bash", {step})};
    for (const auto& expected : cases) {
        SCOPED_TRACE(&expected - cases);
        HeroConfig().baseModifier = expected.hero;
        WolfConfig().baseModifier = expected.wolf;
        WolfConfig().stats.block = expected.block;
        // Each row needs a new fight, both to take up the changed configs and to give the wolf
        // back its health.
        Start();
        const AttackOutcome& hit = Find<DirectDamageSkill>(Turn()).outcome.at(0);
        EXPECT_EQ(hit.targetUnit, &Wolf());
        EXPECT_EQ(hit.damage, expected.damage);
        EXPECT_EQ(hit.rawDamage, expected.rawDamage);
        EXPECT_EQ(hit.details, expected.details);
        EXPECT_EQ(hit.knockbackApplied, expected.knockback);
    }
}

TEST_F(SkillTest, ABuffLandsThroughAFullBlockButNotThroughADodge) {
    // Aims at the targets of the step before it, so the stun meets the same wolf that blocked the
    // hit.
    auto stun = BuffStep(BuffLogicType::Stun, 1, {}, TargetingLogic::RepeatTargets);
    stun.knockback = 50;
    HeroConfig().skills = {Skill("Bash", {DamageStep(), stun})};
    WolfConfig().stats.block = 100;
    WolfConfig().baseModifier.blockChance = 1000;
    EXPECT_EQ(Find<ApplyBuff>(Turn()).outcome.knockbackApplied, 50'000);

    WolfConfig().baseModifier.dodgeChance = 1000;
    // Without a new start the running fight would go on with the old modifiers. The dodge is now
    // certain as well and comes before the block, so no buff is applied and the outcome carries no
    // buff state.
    Start();
    const auto& dodged = Find<ApplyBuffSkill>(Turn());
    EXPECT_TRUE(dodged.children.empty());
    EXPECT_EQ(dodged.buffOutcome.at(0).attackDetails, AttackDetails::Dodged);
    EXPECT_FALSE(dodged.buffOutcome.at(0).cachedState);
}

TEST_F(SkillTest, AStunCostsExactlyOneAction) {
    // The cooldown of 9 keeps the hero from stunning himself again, so the third turn shows that
    // he can act.
    HeroConfig().skills = {Skill("Trip", {BuffStep(BuffLogicType::Stun, 2, {}, TargetingLogic::Self)}, 9)};
    Turn();
    const auto& stunned = Turn();
    EXPECT_EQ(ShapeOf(stunned),
              "AdvanceTime Wait SelectUnit PerformUnitTurn(BuffOnTurnBegin(Wait) ReduceCooldowns Wait "
              "BuffOnTurnEnd(Wait)) BuffOnExpire(Wait)");
    // One of the two turns is already used up when the stunned turn begins. The stun covers this
    // turn, in which no skill is selected or performed, and expires at its end.
    EXPECT_EQ(Find<BuffOnTurnBegin>(stunned).outcome.cachedState->remainingTurns, 1);
    // A lost turn counts as a turn but not as a played one.
    EXPECT_EQ(Hero().state.turn, 2);
    EXPECT_EQ(Hero().state.playedTurns, 1);
    EXPECT_TRUE(TryFind<PerformSkill>(Turn()));
}

TEST_F(SkillTest, DeathByATickEndsTheUnitsTurnAfterItsHooks) {
    HeroConfig().skills = {
        Skill("Curse", {BuffStep(BuffLogicType::SimpleDamageOverTime, 3, {500}, TargetingLogic::Self),
                        BuffStep(BuffLogicType::SimpleDamageOverTime, 3, {5}, TargetingLogic::Self)})};
    Turn();
    const auto& turn = Find<PerformUnitTurn>(Turn());
    ASSERT_EQ(ShapeOf(turn), "BuffOnTurnBegin(Wait) BuffOnTurnBegin(Wait)");
    // Damage is capped at the health that is left: 500 power against 100 health records 100. The
    // second buff's hook still runs on the dead hero and deals 0, and after it come neither a
    // skill nor the cooldowns.
    EXPECT_EQ(Find<BuffOnTurnBegin>(*turn.children[0]).outcome.damage, 100);
    EXPECT_EQ(Find<BuffOnTurnBegin>(*turn.children[1]).outcome.damage, 0);
    EXPECT_TRUE(Find<BuffOnTurnBegin>(*turn.children[1]).outcome.killedTarget);
    EXPECT_EQ(State().winner, CombatTeam::TeamTwo);
}

TEST_F(SkillTest, HealingAndThresholdsRecordWhatThePlayerSees) {
    HeroConfig().startingHealth = 95;
    HeroConfig().skills = {
        Skill("Drain", {BuffStep(BuffLogicType::SimpleHealOverTime, 1, {20}, TargetingLogic::Self),
                        BuffStep(BuffLogicType::ThresholdDamage, -1, {3, 50}, TargetingLogic::AllEnemy)})};
    // Healing is recorded as negative damage and stops at full health: 20 power on 95 of 100 gives
    // -5.
    EXPECT_EQ(Find<BuffOnTurnEnd>(Turn()).outcome.damage, -5);

    // The heal lasts a single turn and has expired before the next cast, so the first
    // `ReapplyBuff` in the tree belongs to the threshold buff.
    const BuffOutcome& second = Find<ReapplyBuff>(Turn()).outcome;
    const BuffOutcome& third = Find<ReapplyBuff>(Turn()).outcome;
    // The threshold buff uses `remainingTurns` as its counter. The second application makes it 2
    // and stays hidden; the third reaches `Power[0]` = 3, deals `Power[1]` = 50 and puts the
    // counter back to -1.
    EXPECT_EQ(second.cachedState->remainingTurns, 2);
    EXPECT_EQ(second.logicOutput, BuffLogicOutput::HiddenEffect);
    EXPECT_EQ(third.damage, 50);
    EXPECT_EQ(third.logicOutput, BuffLogicOutput::VisibleEffect);
    EXPECT_EQ(Wolf().buffs.at(0)->state.remainingTurns, -1);
}

TEST_F(SkillTest, BadGameDataIsANamedError) {
    auto powerless = DamageStep();
    powerless.power = {};
    auto unnamedBuff = BuffStep(BuffLogicType::Stun, 1, {}, TargetingLogic::Self);
    auto unknownBuff = unnamedBuff;
    unnamedBuff.ids = {};
    unknownBuff.ids = {99};
    const std::pair<CombatSkillLogicBlueprint, const char*> cases[] = {
        {DamageStep(TargetingLogic::Invalid), "targeting logic: 0"},
        {DamageStep(TargetingLogic{27}), "targeting logic: 27"},
        {powerless, "no Power[0]"},
        {unnamedBuff, "names no buff"},
        {unknownBuff, "unknown buff 99"},
        {BuffStep(BuffLogicType{5}, 1, {}, TargetingLogic::Self), "Buff logic 5"},
        {BuffStep(BuffLogicType::ThresholdDamage, -1, {2}, TargetingLogic::Self), "no Power[1]"},
    };
    for (const auto& [step, message] : cases) {
        HeroConfig().skills = {Skill("Broken", {step})};
        // A complete fight is run because some errors may appear only once the skill is used.
        EXPECT_THAT([&] { CombatRunner::PerformFight(setup, calculator); },
                    ThrowsMessage<CombatDataError>(HasSubstr(message)));
    }

    HeroConfig().skills = {};
    HeroConfig().skillSelectionType = CombatSkillSelectionType::Wheel;
    // The fights above had engines of their own, so the fixture has none yet and this call starts
    // one with the changed hero. A wheel without slices fails here, while the oversized one below
    // is already refused by `Start`.
    EXPECT_THROW(Turn(), IndexOutOfRangeError);
    HeroConfig().skillWheelSize = INT32_MAX;
    EXPECT_THROW(Start(), CombatDataError);
}

} // namespace
} // namespace tolvaris
