/*
 * Plays a fixed fight turn by turn on a debug screen, or many such fights in one go for
 * statistics. The tester passes itself to the engine as observer, so while PerformNextTurn runs,
 * BeforeApply and AfterApply write the turn's operations into builder as an indented tree.
 * PrintTurn then logs that tree, empties it and refreshes the two team labels, so it has to follow
 * each turn. SimulateMany uses engines of its own without an observer and leaves the fight on
 * screen as it was.
 */
#include "game/fight/CombatTester.h"

#include "combat/Operations.h"
#include "core/Enum.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Scheduler.h"
#include "core/Waits.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

#include <map>

namespace tolvaris {
namespace {

// Keeps SimulateMany from hanging on a fight that never ends; such a fight is counted under the
// winner its state holds when the limit is reached.
constexpr int mostSimulatedTurns = 1000;

// Slots count from 0 within each team, so both teams have a slot 0.
struct TestUnit {
    const char* name;
    int slot;
    CombatTeam team;
    const char* view;
    int health, speed, attack, defense;
};

constexpr TestUnit testUnits[] = {
    {"Hero", 0, CombatTeam::TeamOne, "Hero", 100, 17, 12, 7},
    {"Helper", 1, CombatTeam::TeamOne, "Hero", 20, 6, 2, 15},
    {"Big Wolf", 0, CombatTeam::TeamTwo, "BigWolf", 140, 5, 25, 3},
    {"Wolf 1", 1, CombatTeam::TeamTwo, "Wolf", 40, 12, 5, 2},
    {"Wolf 2", 2, CombatTeam::TeamTwo, "Wolf", 40, 13, 5, 2},
};

// Built in code because the tester's blueprint provider is empty and has no skill to look up. Each
// call makes new objects, so no two units share a skill.
CombatSkillConfig CreateAutoAttack() {
    const auto skill = std::make_shared<CombatSkillBlueprint>();
    skill->id = CombatSkillBlueprint::AutoAttackId;
    skill->name = "Auto Attack";
    skill->sliceCount = 1;
    const auto hit = std::make_shared<CombatSkillLogicBlueprint>();
    hit->logic = SkillLogic::DirectDamage;
    hit->targeting = TargetingLogic::SingleRandomEnemy;
    hit->scalingType = SkillScalingType::Attack;
    hit->power = {1000};
    hit->startGroup = true;
    return {skill, {hit}};
}

/// The units of one team, or all of them.
std::string Describe(const CombatContext& context, std::optional<CombatTeam> team = std::nullopt) {
    // Gives, for example, "Hero 88/100 | Helper 20/20": current health, then the health from the
    // unit's stats.
    std::vector<std::string> units;
    for (const CombatUnit& unit : context.state.units)
        if (!team || unit.config->team == team)
            units.push_back(fmt::format("{} {}/{}", unit.config->name, unit.state.health, unit.config->stats.health));
    return fmt::to_string(fmt::join(units, " | "));
}

} // namespace

CombatSetup CombatTester::CreateSetup() {
    CombatSetup setup;
    // The random part keeps apart the seeds of setups made within the same clock tick, as can
    // happen in SimulateMany.
    setup.seed = UtcNow().ticks + Random::RangeInt(0, 1'000'000);
    for (const TestUnit& unit : testUnits) {
        CombatUnitConfig& config = setup.units.emplace_back();
        config.name = unit.name;
        config.slot = unit.slot;
        config.team = unit.team;
        config.view = unit.view;
        config.stats.health = unit.health;
        config.stats.speed = unit.speed;
        config.stats.attack = unit.attack;
        config.stats.defense = unit.defense;
        // Equal bounds take the spread out of weapon damage: the Hero's is 12 to 12.
        config.stats.weaponMinDamage = config.stats.weaponMaxDamage = unit.attack;
        config.startingHealth = CombatUnitConfig::fullHealth;
        config.defaultSkill = CreateAutoAttack();
    }
    return setup;
}

void CombatTester::OnStarted() {
    // Gives StepTurn and the labels a fight to work with before the first click.
    NewCombat();
    subscriptions += restart->clicked.Subscribe(this, &CombatTester::NewCombat);
    subscriptions += simulate->clicked.Subscribe([this] { SimulateMany(simulateCount); });
    subscriptions += step->clicked.Subscribe(this, &CombatTester::StepTurn);
    subscriptions += fastStep->dragged.Subscribe(this, &CombatTester::StepTurn);
}

void CombatTester::OnUpdate() {
    const Input& input = GetPlatform().GetInput();
    if (input.WasPressed(Key::Digit1))
        NewCombat();
    if (engine && (input.WasPressed(Key::S) || input.IsHeld(Key::F)))
        PrintTurn(*engine->PerformNextTurn()->context);
}

void CombatTester::NewCombat() {
    engine.emplace(CreateSetup(), this, statsCalculator);
    // Drops what the previous fight left in the tree, so that it is not logged as part of the new
    // one.
    builder.clear();
    lastAttack->SetText("");
    PrintTurn(*engine->context);
}

void CombatTester::StepTurn() {
    // Drag events can keep coming after the fight is over. This also ensures that the winner below
    // is appended once for each fight.
    if (!engine || engine->context->state.isDone)
        return;
    PrintTurn(*engine->PerformNextTurn()->context);
    if (const CombatState& state = engine->context->state; state.isDone)
        AppendToLastAttack(fmt::format("Winner: {}", EnumName(state.winner)));
}

void CombatTester::PrintTurn(const CombatContext& context) {
    Log::Info("{}", std::exchange(builder, {}));
    // Starts the next tree at the left edge even if an operation began and never reported its end.
    indent = 0;
    team1->SetText(Describe(context, CombatTeam::TeamOne));
    team2->SetText(Describe(context, CombatTeam::TeamTwo));
    Log::Info("{}", Describe(context));
}

void CombatTester::BeforeApply(const CombatOperation& operation) {
    AppendOperation('+', operation);
    ++indent;
}

void CombatTester::AfterApply(const CombatOperation& operation) {
    // Written before the indent drops, so the closing line stands level with the operation's
    // children: opened at indent 0, it closes two spaces in.
    AppendOperation('-', operation);
    --indent;
    // Only direct hits reach the label, and of several outcomes just the first is shown. The
    // healths are those after the hit, because the operation has already been applied.
    const auto* const hit = operation.As<DirectDamageSkill>();
    if (!hit || hit->outcome.empty())
        return;
    const CombatUnit& source = *hit->sourceUnit;
    const CombatUnit& target = *hit->outcome.front().targetUnit;
    const std::string message = fmt::format("{}({}) -> {}({}) \t ({}", source.config->name, source.state.health,
                                            target.config->name, target.state.health, hit->outcome.front().damage);
    Log::Info("{}", message);
    AppendToLastAttack(message + "\n");
}

void CombatTester::AppendOperation(char sign, const CombatOperation& operation) {
    // Pads an empty string to the wanted width: at indent 2 the sign comes after four spaces.
    builder += fmt::format("{:{}}{}{}\n", "", 2 * indent, sign, operation.TypeName());
}

void CombatTester::AppendToLastAttack(const std::string& text) {
    lastAttack->SetText(lastAttack->Text() + text);
}

// Runs to the end within one call, so the screen stands still meanwhile. The team labels are
// blanked because the results belong to no single fight.
void CombatTester::SimulateMany(int count) {
    team1->SetText("");
    team2->SetText("");
    const double start = Clock().RealtimeSinceStartup();
    std::map<CombatTeam, int> wins;
    for (int i = 0; i < count; ++i) {
        // Without an observer no tree is built and no turn is logged, which would otherwise swamp
        // the measured time.
        CombatEngine fight(CreateSetup(), nullptr, statsCalculator);
        for (int turn = 0; turn < mostSimulatedTurns && !fight.context->state.isDone; ++turn)
            fight.PerformNextTurn();
        ++wins[fight.context->state.winner];
    }
    // Indexing the map adds a zero for a side that never won, so all three counts can be printed.
    lastAttack->SetText(fmt::format("Result of {} combats\nTime: {:.2f} s\n\nNone: {}\nHero: {}\nMobs: {}", count,
                                    Clock().RealtimeSinceStartup() - start, wins[CombatTeam::None],
                                    wins[CombatTeam::TeamOne], wins[CombatTeam::TeamTwo]));
}

} // namespace tolvaris
