/*
 * Checks the course of a turn: time advances, a unit is selected, it plays its skill, then
 * cooldowns and buffs are settled. Many expectations compare the shape of the operation tree,
 * since the order of operations and waits is itself part of the result. Others set initiative,
 * cooldowns or buffs on the live fight, which has to happen after `Start`. The remaining tests
 * cover extreme numbers, lifetimes, independent engines, the observer, diagnostics and the state
 * hash.
 */
#include "FightFixture.h"
#include "combat/FightLength.h"

namespace tolvaris {
namespace {

using testing::ElementsAre;
using TurnTest = FightFixture;

TEST_F(TurnTest, WaitsStandWhereThePresentationSynchronises) {
    HeroConfig().skillSelectionType = CombatSkillSelectionType::Wheel;
    HeroConfig().skills = {
        Skill("Renew", {BuffStep(BuffLogicType::SimpleHealOverTime, 2, {5}, TargetingLogic::Self),
                        BuffStep(BuffLogicType::Stun, 0, {}, TargetingLogic::AllEnemy), DamageStep()})};
    // The first turn puts Renew on the hero, so the second shows its hooks and a `ReapplyBuff`
    // with its two waits. The stun has a duration of 0 and expires in the turn that applies it,
    // which is why it appears as a fresh `ApplyBuff` again.
    Turn();

    EXPECT_EQ(ShapeOf(Turn()),
              "AdvanceTime Wait SelectUnit PerformUnitTurn("
              "BuffOnTurnBegin(Wait) SelectSkill(Wait) "
              "PerformSkill(BuffOnBeforeUseSkill SelectTargets ApplyBuffSkill(ReapplyBuff(Wait Wait)) "
              "SelectTargets ApplyBuffSkill(ApplyBuff) SelectTargets DirectDamageSkill BuffOnAfterUseSkill) "
              "ReduceCooldowns Wait BuffOnTurnEnd(Wait)) BuffOnExpire(Wait)");
}

TEST_F(TurnTest, TimeRunsToTheNextReadyUnit) {
    Start();
    Hero().state.initiative = 2001;
    const auto& time = Find<AdvanceTime>(Turn());
    // The hero loses 1000 per step, so 2001 takes three steps, rounded up, and stops at 0 instead
    // of -999. The wolf loses 1,000,000 / 5500 = 181 in each of the same steps and ends at
    // 999,457.
    EXPECT_EQ(time.steps, 3);
    ASSERT_EQ(time.initiativeChanges.size(), 2u);
    EXPECT_EQ(time.initiativeChanges[0].initiative, 0);
    EXPECT_EQ(time.initiativeChanges[1].initiative, 1'000'000 - 3 * 181);
}

TEST_F(TurnTest, WithoutAnyRateEverybodyBecomesReady) {
    HeroConfig().stats.weaponBaseSpeed = WolfConfig().stats.weaponBaseSpeed = 0;
    const auto& time = Find<AdvanceTime>(Turn());
    // With a speed of 0 nobody would ever get ready, so the steps go to the maximum and the
    // initiative is set to 0.
    EXPECT_EQ(time.steps, INT32_MAX);
    EXPECT_EQ(time.initiativeChanges.at(1).initiative, 0);
}

TEST_F(TurnTest, LowestInitiativeOverARateOfMinusOneWraps) {
    // Gives a rate of 1,000,000 / -1,000,000 = -1. The lowest int divided by -1 is one more than
    // an int can hold, so the step count wraps back to the lowest int.
    HeroConfig().stats.weaponBaseSpeed = -1'000'000;
    Start();
    Hero().state.initiative = INT32_MIN;
    EXPECT_EQ(Find<AdvanceTime>(Turn()).steps, INT32_MIN);
}

TEST_F(TurnTest, AFightOfTheDeadIsADrawAndLaterTurnsAreEmpty) {
    HeroConfig().startingHealth = 0;
    WolfConfig().startingHealth = -2;
    // With nobody able to act, the problem is noted in the tree and no unit turn follows. Further
    // turns give an empty root and add neither to the turn count nor to the hashes.
    EXPECT_EQ(ShapeOf(Turn()), "AdvanceTime(Unexpected) Wait SelectUnit");
    EXPECT_TRUE(State().isDone);
    EXPECT_EQ(State().winner, CombatTeam::None);

    EXPECT_EQ(ShapeOf(Turn()), "");
    EXPECT_EQ(State().totalTurns, 1);
    EXPECT_EQ(State().turnHash.size(), 1u);
}

TEST_F(TurnTest, ASkillOnCooldownFallsBackButKeepsItsSlice) {
    HeroConfig().skillSelectionType = CombatSkillSelectionType::Wheel;
    // The second skill has no slices, so the wheel can only land on Smash.
    HeroConfig().skills = {Skill("Smash", {}, 1), Skill("Unused", {}, 0, 0)};
    // The matcher below takes the address of a live skill, and that argument may be evaluated
    // before `Turn`, so the engine must already exist.
    Start();
    EXPECT_THAT(Find<ReduceCooldowns>(Turn()).updatedSkills, ElementsAre(&Hero().skills[0]));
    // The turn that uses the skill also reduces cooldowns, yet 1 is left afterwards, so a cooldown
    // of 1 blocks the next turn. There the default skill steps in while the slice still points to
    // Smash.
    EXPECT_EQ(Hero().skills[0].state.cooldownTimer, 1);

    const auto& selection = Find<SelectSkill>(Turn());
    EXPECT_TRUE(selection.usedFallbackToDefault);
    EXPECT_EQ(selection.selectedSkill, Hero().defaultSkill.get());
    EXPECT_EQ(selection.slice->skill, &Hero().skills[0]);
    EXPECT_EQ(Hero().skills[0].state.cooldownTimer, 0);
}

TEST_F(TurnTest, AnUnknownSelectionTypeIsReportedInTheTree) {
    HeroConfig().skillSelectionType = CombatSkillSelectionType{7};
    HeroConfig().skills = {Skill("Smash", {})};
    // The turn does not throw: the hero falls back to his default attack, which takes the wolf
    // from 100 to 90.
    EXPECT_EQ(Find<Unexpected>(Turn()).reason, "Unsupported skill selection type: 7");
    EXPECT_EQ(Wolf().state.health, 90);
}

TEST_F(TurnTest, SkippingMovesOnToTheNextOtherSkill) {
    HeroConfig().skills = {Skill("A", {}, 0, 2), Skill("B", {}, 0, 2)};
    WolfConfig().skills = {Skill("Only", {}, 0, 2)};
    Start();
    // A bare operation serves as the root for performing others outside a turn. It needs the
    // context set by hand.
    Wait root;
    root.context = engine->context.get();

    // A owns slices 0 and 1, B owns 2 and 3. Skipping A passes over its own second slice, and
    // skipping B wraps round to 0, where A's cooldown brings in the default skill. The wolf has no
    // other skill to move to and gets its default at once.
    EXPECT_EQ(root.Perform<SkipSkill>(Hero(), Hero().skills[0]).slice->id, 2);
    Hero().skills[0].state.cooldownTimer = 1;
    const auto& wrapped = root.Perform<SkipSkill>(Hero(), Hero().skills[1]);
    EXPECT_EQ(wrapped.slice->id, 0);
    EXPECT_TRUE(wrapped.usedFallbackToDefault);
    EXPECT_EQ(root.Perform<SkipSkill>(Wolf(), Wolf().skills[0]).selectedSkill, Wolf().defaultSkill.get());
}

TEST_F(TurnTest, ATurnOutlivesItsEngineAndItsExpiredBuff) {
    HeroConfig().skills = {Skill("Daze", {BuffStep(BuffLogicType::Stun, 0, {}, TargetingLogic::AllEnemy)})};
    // The engine is a temporary and is gone after this statement. The turn alone has to keep alive
    // the units, configs and the buff that has already left its carrier's list.
    const auto turn = CombatEngine(setup, nullptr, calculator).PerformNextTurn();
    setup = {};

    const CombatUnit& carrier = Find<BuffOnExpire>(*turn).buff->state.GetTarget();
    EXPECT_EQ(carrier.config->name, "Wolf");
    EXPECT_TRUE(carrier.buffs.empty());
    EXPECT_EQ(Find<ApplyBuffSkill>(*turn).ToString(), "Hero uses Daze on Wolf");
}

TEST_F(TurnTest, FightsFromOneSetupShareNothing) {
    setup.seed = 5;
    HeroConfig().skillSelectionType = CombatSkillSelectionType::Wheel;
    HeroConfig().skills = {Skill("Jab", {DamageStep()}), Skill("Venom", {BuffStep(BuffLogicType::SimpleDamageOverTime,
                                                                                  2, {7}, TargetingLogic::AllEnemy)})};
    WolfConfig().skills = {Skill("Howl", {BuffStep(BuffLogicType::Stun, 1, {}, TargetingLogic::SingleRandomEnemy)}, 2)};
    const auto alone = CombatRunner::PerformFight(setup, calculator).context->state.turnHash;
    // Makes sure that the fight is long enough for the comparison to mean something.
    ASSERT_GT(alone.size(), 10u);

    CombatEngine first(setup, nullptr, calculator);
    CombatEngine second(setup, nullptr, calculator);
    // Alternating turns would mix up the random draws if the engines shared a source. The loop may
    // run past the end of the fight, since turns after it add no hash.
    for (int turn = 0; turn < maxTurns; ++turn) {
        first.PerformNextTurn();
        second.PerformNextTurn();
    }
    EXPECT_EQ(first.context->state.turnHash, alone);
    EXPECT_EQ(second.context->state.turnHash, alone);
}

TEST_F(TurnTest, ABuffThatArrivesUnappliedIsAppliedBetweenWaitsAtTheEndOfTheTurn) {
    // Only the registered blueprint is wanted here, so the returned step is dropped. This must
    // come before `Start`.
    BuffStep(BuffLogicType::BoostAbility, 3, {}, TargetingLogic::Self);
    Start();
    // Put straight into the list, the buff skips `ApplyBuff` and is still unapplied when the turn
    // begins. It is applied after the wolf's turn would have counted it down, so its full duration
    // of 3 remains.
    Wolf().buffs.push_back(std::make_shared<CombatBuff>(CombatBuff{{setup.buffBlueprints[0]}, {Wolf(), Hero()}}));
    const auto& turn = Turn();

    EXPECT_THAT(ShapeOf(turn), testing::EndsWith("BuffOnApply(Wait Wait)"));
    EXPECT_TRUE(Wolf().buffs.at(0)->state.isApplied);
    EXPECT_EQ(Find<BuffOnApply>(turn).outcome.logicOutput, BuffLogicOutput::VisibleEffect);
    EXPECT_EQ(Wolf().buffs.at(0)->state.remainingTurns, 3);
}

TEST_F(TurnTest, TheObserverSeesEveryOperationButTheRoot) {
    struct Recorder : ICombatObserver {
        void BeforeApply(const CombatOperation& op) override { text += op.TypeName().substr(0, 1); }
        void AfterApply(const CombatOperation&) override { text += '.'; }
        std::string text;
    } recorder;
    Start(&recorder);
    Turn();
    // A letter opens an operation and a dot closes it, so nesting shows as delayed dots: "PS.D.."
    // is `PerformSkill` around `SelectTargets` and `DirectDamageSkill`. The root leaves no letter.
    EXPECT_EQ(recorder.text, "A.W.S.PS.PS.D..R.W..");
}

TEST_F(TurnTest, DiagnosticsTellEachTurnAsItWas) {
    HeroConfig().skills = {Skill("Jab", {DamageStep()}), Skill("Hook", {DamageStep()})};
    Turn();
    Turn();

    const auto diagnostics = engine->context->Diagnostics();
    ASSERT_EQ(diagnostics.size(), 3u);
    EXPECT_EQ(diagnostics[0].operation, "Initialize");
    EXPECT_EQ(diagnostics[0].snapshot, "Hero(h:100 s:" + HeroConfig().stats.ToString() +
                                           " sk:Jab, Hook)), Wolf(h:100 s:" + WolfConfig().stats.ToString() + " sk:))");
    // The second turn has since brought the wolf down to 80, so a snapshot must keep the values of
    // its own turn.
    EXPECT_EQ(diagnostics[1].snapshot, "Hero(100), Wolf(90)");
    EXPECT_EQ(diagnostics[1].children.at(0).snapshot, "AdvanceTime");
    // The path leads through `PerformUnitTurn` (3) and `PerformSkill` (1) to `DirectDamageSkill`
    // (1).
    EXPECT_EQ(diagnostics[2].children.at(3).children.at(1).children.at(1).snapshot, "Hero uses Hook on Wolf - 10 dmg");
}

TEST_F(TurnTest, OnlyTheCooldownSumCanOverflowTheHash) {
    setup.units.resize(1);
    HeroConfig().stats = {.health = 100, .attack = 10};
    HeroConfig().skillWheelSize = 8;
    HeroConfig().skills = {Skill("A", {}), Skill("B", {})};
    Start();
    Hero().skills[1].state.cooldownTimer = 2;
    EXPECT_EQ(State().CalculateHash(), 11'011'014);

    // Together with the other skill's 2 the cooldowns exceed the int range, and this sum is
    // checked instead of wrapping.
    Hero().skills[0].state.cooldownTimer = INT32_MAX;
    EXPECT_THROW(State().CalculateHash(), OverflowError);
}

} // namespace
} // namespace tolvaris
