#include "combat/CombatEngine.h"
#include "combat/CombatSetup.h"
#include "core/Enum.h"
#include "domain/Blueprints.h"
#include "domain/items/InventoryItem.h"
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "game/skills/SkillDescription.h"
#include "tests/combat/FightFixture.h"
#include "tests/support/SandboxHost.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace tolvaris {
namespace {

/// Fights that each end after the hero's first blow, so that nothing the skill leaves behind changes the next one.
constexpr int blowsPerCase = 600;

/// A foe that takes every blow whole and acts long after the hero.
CombatUnitConfig Dummy(const IBlueprintProvider& provider) {
    CombatUnitConfig dummy;
    dummy.name = "Dummy";
    dummy.team = CombatTeam::TeamTwo;
    dummy.level = 1;
    dummy.stats = {.health = 1'000'000, .weaponMinDamage = 1, .weaponMaxDamage = 1, .weaponBaseSpeed = 1'000'000};
    dummy.startingHealth = CombatUnitConfig::fullHealth;
    dummy.defaultSkill = CombatSkillConfig::Create(provider, CombatSkillBlueprint::AutoAttackId);
    return dummy;
}

/// The gear of a new hero of the class, as found at this level.
InventoryItemList StarterGear(const IBlueprintProvider& provider, HeroClass heroClass, int level) {
    const std::string starterKey =
        fmt::format("{}{}", ConfigBlueprint::Hero_StarterItems_HeroClass, EnumName(heroClass));
    InventoryItemList gear;
    for (const std::int64_t id : provider.GetConfig(starterKey)->ids)
        gear.push_back(
            InventoryItem::CreateFromBlueprint(*provider.Get(Id<ItemBlueprint>{id}), level, Rarity::Common, {}));
    return gear;
}

/// The hero as the fight builds it from its gear, with the skill on every slice of the wheel.
CombatUnitConfig Hero(const IBlueprintProvider& provider, HeroClass heroClass, int level, const InventoryItemList& gear,
                      Id<CombatSkillBlueprint> skill) {
    const HeroPublicProfile profile{.heroId = 1, .name = "Hero", .heroClass = heroClass, .level = level};
    CombatUnitConfig hero = CombatSetup::CreateHeroCombatUnit(profile, 1000, gear, {}, provider, CombatTeam::TeamOne);
    hero.skills.clear();
    hero.defaultSkill = CombatSkillConfig::Create(provider, skill);
    return hero;
}

struct Observed {
    int least = INT_MAX;
    int most = INT_MIN;
};

/// The smallest and largest damage that the skill's first blow dealt without a critical hit.
Observed Blows(const IBlueprintProvider& provider, const IStatsCalculator& calculator, const CombatUnitConfig& hero) {
    Observed seen;
    for (int seed = 1; seed <= blowsPerCase; ++seed) {
        const CombatSetup setup =
            CombatSetup::CreateFromUnits(provider, {hero, Dummy(provider)}, CombatSetup::defaultEnvironment, seed);
        CombatEngine engine(setup, nullptr, calculator);
        const auto turn = engine.PerformNextTurn();
        const AttackOutcome& blow = Find<DirectDamageSkill>(*turn).outcome.at(0);
        EXPECT_EQ(blow.sourceUnit->config->team, CombatTeam::TeamOne);
        if (HasAny(blow.details, AttackDetails::CriticalHit))
            continue;
        seen.least = std::min(seen.least, blow.rawDamage);
        seen.most = std::max(seen.most, blow.rawDamage);
    }
    return seen;
}

// What a skill says that it deals is what its blow deals in a fight, for every class's skills and a hero at the level
// that unlocks a skill and at higher levels: weapon skills name the weakest and strongest blow, spells the middle of
// their range. The hero's level counts as well as the skill's: Heavy Strike of level 1 deals 24 - 36 for a hero of
// level 1 and 25 - 36 for one of level 3, whose attack is higher.
TEST(SkillDamage, TheDescriptionNamesTheDamageThatTheFightDeals) {
    const BlueprintProvider provider(StarterWorld());
    const StatsCalculator calculator(provider);
    int cases = 0;
    for (const auto& heroSkill : StarterWorld().heroSkills) {
        CombatSkillBlueprint skill = *provider.Get(heroSkill->skillId);
        const auto step = provider.Get(skill.logicBlueprintIds.at(0));
        if (step->logic != SkillLogic::DirectDamage)
            continue;
        skill.description = "{damage0}";
        for (const int level : std::set{heroSkill->unlockLevel, 3, 5, 10}) {
            if (level < heroSkill->unlockLevel)
                continue;
            SCOPED_TRACE(fmt::format("{} {} at hero level {}", EnumName(heroSkill->heroClass), skill.name, level));
            const InventoryItemList gear = StarterGear(provider, heroSkill->heroClass, level);
            // The screens show the stats of the hero's gear as the client adds them up.
            const Stats onScreen = calculator.CalculateHeroStats(heroSkill->heroClass, level, EquippedItems{gear});
            const std::string shown = EvaluateSkillDescription(skill, provider, {}, calculator, onScreen, level);
            const Observed dealt =
                Blows(provider, calculator, Hero(provider, heroSkill->heroClass, level, gear, skill.id));
            if (step->scalingType == SkillScalingType::Power)
                EXPECT_EQ(shown, fmt::format("<color=green>{}</color>", (dealt.least + dealt.most) / 2));
            else
                EXPECT_EQ(shown, fmt::format("<color=green>{} - {}</color>", dealt.least, dealt.most));
            ++cases;
        }
    }
    EXPECT_GT(cases, 60);
}

} // namespace
} // namespace tolvaris
