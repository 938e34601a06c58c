/*
 * Checks how a skill is shown: its icon, its wheel slice, its visibility and its description.
 * Looks are found by the skill's view key, first in a hand-made collection that exposes the
 * fallbacks, then in the loaded assets for the starter skills. Descriptions get their numbers and
 * buff names from logic steps that are reached through a provider, so the steps have to be in the
 * data before the provider is built.
 */
#include "domain/provider/BlueprintProvider.h"
#include "domain/stats/StatsCalculator.h"
#include "engine/Engine.h"
#include "engine/scene/SceneBinding.h"
#include "game/skills/CombatSkillVisualViewCollection.h"
#include "game/skills/SkillDescription.h"
#include "tests/support/SandboxHost.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

TEST(SkillLooks, DefaultsFillWhatAnEntryLacks) {
    CombatSkillVisualViewCollection looks{.defaultIcon = {Sprite("?"), Sprite("#"), Color::White()},
                                          .defaultSlice = {std::make_shared<Material>(), Color::White()}};
    // Two entries share one key and the first decides: the icon is "k" and the skill stays
    // visible, although the second entry ends in false.
    looks.skillVisualViews = {{{"Kick"}, {}, {Sprite("k")}, {nullptr, Color::Black()}}, {{"Kick"}, {}, {}, {}, false}};
    CombatSkillBlueprint skill;

    skill.view = "Kick";
    EXPECT_EQ(looks.GetIconParameters(skill).iconImage, Sprite("k"));
    EXPECT_EQ(looks.GetIconParameters(skill).borderImage, Sprite("#"));
    EXPECT_EQ(looks.GetIconParameters(skill).borderColor, Color::White());
    EXPECT_EQ(looks.GetSliceParameters(skill).material, looks.defaultSlice.material);
    EXPECT_EQ(looks.GetSliceParameters(skill).customColor, Color::Black());
    EXPECT_TRUE(looks.GetVisibility(&skill));

    // Keys are case-sensitive, so "kick" finds no entry: the icon falls back to the default and
    // the skill counts as hidden, as does a null skill.
    skill.view = "kick";
    EXPECT_EQ(looks.GetIconParameters(skill).iconImage, Sprite("?"));
    EXPECT_FALSE(looks.GetVisibility(&skill));
    EXPECT_FALSE(looks.GetVisibility(nullptr));
}

TEST(SkillLooks, EveryStarterSkillHasALookAndAWholeDescription) {
    Engine engine({.virtualClock = DateTime::UnixEpoch()});
    const auto looks = engine.Scenes().GetAssets().Load<CombatSkillVisualViewCollection>("data/CombatSkills");
    const BlueprintProvider provider(StarterWorld());
    const StatsCalculator calculator(provider);
    for (const auto& skill : StarterWorld().combatSkills) {
        EXPECT_TRUE(looks->Find(*skill)) << skill->view;
        const std::string text = EvaluateSkillDescription(*skill, provider, {}, calculator, {}, 1);
        // A placeholder that cannot be filled stays in the text with its brace, so a leftover
        // brace gives away a bad description.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
    }
}

TEST(SkillDescription, FillsPlaceholdersUpToTheFirstBadOne) {
    BlueprintCollection data = StarterWorld();
    CombatSkillBlueprint skill;
    const auto addStep = [&](CombatSkillLogicBlueprint step) {
        step.id = 900'000 + std::ssize(skill.logicBlueprintIds);
        skill.logicBlueprintIds.push_back(step.id);
        data.Add(step);
    };
    using enum SkillLogic;
    addStep({.logic = DirectDamage, .scalingType = SkillScalingType::Power, .power = {100, 201}});
    addStep({.logic = DirectDamage, .scalingType = SkillScalingType::Attack, .power = {1555}});
    addStep({.logic = ApplyBuff, .power = {1}, .ids = {3}});
    addStep({.logic = ApplyBuff, .ids = {6}});
    addStep({.logic = ApplyBuff});
    addStep({.logic = DirectDamage});
    const BlueprintProvider provider(data);
    const StatsCalculator calculator(provider);
    const SkillDescriptionStyling styling{"+", "-", ";", true, "(", ")", "[", "]"};
    Stats stats;
    stats.weaponBaseSpeed = 3000;
    stats.weaponMinDamage = 10;
    stats.weaponMaxDamage = 20;
    const auto evaluate = [&](std::string description) {
        skill.description = std::move(description);
        return EvaluateSkillDescription(skill, provider, styling, calculator, stats, 1);
    };

    // The middle of 100 and 201 is 150.5, shown as 150. Attack power counts in thousandths: 10 *
    // 1.555 = 15.55 and 20 * 1.555 = 31.1 are cut to 15 and 31.
    EXPECT_EQ(evaluate("{damage0}, {damage1}"), "<color=green>150</color>, <color=green>15 - 31</color>");
    EXPECT_EQ(evaluate("{buff0}{buff1}"), R"([-<link="BuffId3">Chilled</link>;][+<link="BuffId6">Fury</link>;])");
    // Buffs and damage are numbered among steps of their own kind: buff2 is the third ApplyBuff,
    // which has no ids, and damage2 the third DirectDamage, which has no power. The first bad
    // placeholder ends the filling, so even the valid {buff0} after it stays raw.
    for (const std::string bad : {"{}", "{x}", "{buff2}", "{buff3}", "{buff-1}", "{buffx}", "{power0}", "{power0-2}",
                                  "{power0--1}", "{powerx-0}", "{power6-0}", "{damage2}", "{damage5}", "{damage}"})
        EXPECT_EQ(evaluate("{power1-0}" + bad + "{buff0}"), "[(155%)]" + bad + "{buff0}");
    EXPECT_EQ(evaluate("} {buff0"), "} {buff0");
}

} // namespace
} // namespace tolvaris
