/*
 * Checks the combat wheel and the skill grid beside it as widgets in a running engine. The fixture
 * shows the wheel's template and binds it to one fighter, and the tests then call the view and let
 * engine time pass before they read the result. What is drawn is judged from shader values,
 * rotations, scales and label texts. Turns, cooldowns and icon effects take time, so the durations
 * passed to RunFor are part of what is checked.
 */
#include "combat/CombatUnit.h"
#include "domain/provider/BlueprintProvider.h"
#include "game/skills/SkillGridView.h"
#include "game/skills/SkillIconView.h"
#include "game/skills/SkillsComponents.h"
#include "game/skills/wheel/CombatWheelSkillIconView.h"
#include "game/skills/wheel/SliceView.h"
#include "game/skills/wheel/WheelView.h"
#include "game/ui/UiComponents.h"
#include "tests/engine/WidgetFixture.h"
#include "tests/support/SandboxHost.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

using testing::ElementsAre;

constexpr Id<CombatSkillBlueprint> whirlwind{121}, skullBash{131};

/// The wheel of a fighter with two slices of Whirlwind, one of Skull Bash and five auto attacks.
class Wheel : public WidgetFixture {
protected:
    Wheel() {
        RegisterUiComponents(engine.Scenes().Registry());
        RegisterSkillsComponents(engine.Scenes().Registry());
        Show(R"(<Use name="Wheel" template="skills/CombatWheel" offset="0 600"/>)");
        wheel = &Find<WheelView>("Wheel");
        Ignore(wheel->InitializeForUnit(unit));
        engine.RunFrame();
    }

    CombatUnit Fighter(const std::vector<Id<CombatSkillBlueprint>>& skills) const {
        CombatUnitConfig config{.skillWheelSize = 8, .skillSelectionType = CombatSkillSelectionType::Wheel};
        for (const auto id : skills)
            config.skills.push_back(CombatSkillConfig::Create(provider, id));
        config.defaultSkill = CombatSkillConfig::Create(provider, CombatSkillBlueprint::AutoAttackId);
        return CombatUnit::CreateFromConfig(1, std::move(config));
    }

    std::vector<Ref<SliceView>> Wedges() const { return wheel->Object().GetComponentsInChildren<SliceView>(); }

    // The values come in the order of the wedges, so position i in an expected list belongs to the
    // i-th slice of the wheel.
    std::vector<float> ShaderValue(ShaderName name) const {
        std::vector<float> values;
        for (const Ref<SliceView>& wedge : Wedges())
            values.push_back(wedge->Object().FindChild("Wedge")->As<Image>()->GetMaterial()->values.GetFloat(name));
        return values;
    }

    /// The id of the slice whose wedge points most nearly up.
    int SliceUnderPointer() const {
        // Screen y grows downwards, so the wedge with the smallest y in its up vector points most
        // nearly up.
        return std::ranges::min(Wedges(), {}, [](const auto& wedge) { return wedge->Object().Up().y; })->Slice().id;
    }

    BlueprintProvider provider{StarterWorld()};
    // Fighter reads the provider, which therefore has to be declared, and so built, before this
    // member.
    CombatUnit unit = Fighter({whirlwind, skullBash});
    Ref<WheelView> wheel;
};

TEST_F(Wheel, GroupsTheSlicesOfEachSkillUnderOneIcon) {
    // The first wedge of a group carries the group's slice count and the others carry 0.
    EXPECT_THAT(ShaderValue("_WedgeSlices"), ElementsAre(2, 0, 1, 5, 0, 0, 0, 0));
    std::vector<float> angles;
    for (const auto& icon : wheel->SkillIcons())
        angles.push_back(std::round(icon->Object().LocalEulerAngles().z * 10) / 10);
    // A slice spans 45 degrees and the first is centred on 180. Whirlwind's icon sits midway
    // between 180 and 225, Skull Bash's at 270, and that of the five auto attacks on their third
    // slice, at 315 + 90 - 360 = 45.
    EXPECT_THAT(angles, ElementsAre(202.5f, 270, 45));

    wheel->FocusSkill(provider.Get(whirlwind));
    EXPECT_THAT(ShaderValue("_Focused"), ElementsAre(1, 1, 0, 0, 0, 0, 0, 0));
}

TEST_F(Wheel, IsRebuiltOnlyForAnotherFighterOrAfterAReset) {
    const Ref<SliceView> first = Wedges().front();
    Ignore(wheel->InitializeForUnit(unit));
    EXPECT_FALSE(first->IsDestroyed());

    wheel->Reset();
    EXPECT_TRUE(Wedges().empty());
    Ignore(wheel->InitializeForUnit(unit));
    EXPECT_EQ(Wedges().size(), 8u);
}

TEST_F(Wheel, StopsWithTheChosenSliceUnderThePointer) {
    for (const CombatWheelSlice& slice : unit.wheel) {
        const Task<> turn = slice.id % 3 == 2 ? wheel->BumpTo(slice) : wheel->SpinTo(slice);
        EXPECT_FALSE(turn.IsCompleted());
        // Long enough for either kind of turn to finish; the next turn starts from where this one
        // stopped.
        engine.RunFor(1.5);
        EXPECT_TRUE(turn.IsCompleted());
        EXPECT_EQ(SliceUnderPointer(), slice.id);
    }
    // A slice that belongs to another fighter's wheel is not spun to: the task is complete at
    // once.
    const CombatUnit stranger = Fighter({});
    EXPECT_TRUE(wheel->SpinTo(stranger.wheel[0]).IsCompleted());
}

TEST_F(Wheel, ShowsACooldownOnTheIconAtOnceAndOnTheWedgesLater) {
    unit.skills[1].state.cooldownTimer = 1;
    wheel->UpdateCooldown(unit.skills[1]);
    engine.RunFor(1);
    EXPECT_EQ(wheel->SkillIcons()[1]->Object().GetComponentInChildren<Label>()->Text(), "Skull Bash (1)");
    EXPECT_THAT(ShaderValue("_cooldown"), testing::Each(0));
    engine.RunFor(1.2);
    // Skull Bash is the second skill but owns the third wedge, because Whirlwind takes two. Its
    // wedge changes between 1 and 2.2 seconds after the update.
    EXPECT_THAT(ShaderValue("_cooldown"), ElementsAre(0, 0, 0.5f, 0, 0, 0, 0, 0));
}

TEST_F(Wheel, TheGridListsTheSkillsAndPassesOnHolds) {
    const auto icons = wheel->Object().GetComponentsInChildren<SkillIconView>();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[2]->Blueprint()->id, CombatSkillBlueprint::AutoAttackId);

    std::string held;
    // The subscription is held in a variable so that it lasts until the end of the test.
    const Subscription holding = wheel->GetSkillGridView()->holdStarted.Subscribe(
        [&](const auto& skill, const CombatUnit* fighter) { held = fighter == &unit ? skill->name : "?"; });
    Down(Middle("Skill2"));
    engine.RunFor(0.2);
    EXPECT_EQ(held, "Skull Bash");

    // The second trigger comes 0.6 seconds after the first, and the scale is still 1.1, not 1.1 *
    // 1.1: repeated triggers do not add up.
    for (int twice = 0; twice < 2; ++twice) {
        wheel->GetSkillGridView()->TriggerSkill(whirlwind);
        engine.RunFor(0.6);
    }
    EXPECT_FLOAT_EQ(icons[0]->Object().LocalScale().x, 1.1f);
    EXPECT_EQ(icons[1]->Object().LocalScale().x, 1);
    engine.RunFor(1.2);
    EXPECT_EQ(icons[0]->Object().LocalScale().x, 1);

    // More skills than icons leave the last ones out.
    const CombatUnit crowded = Fighter(std::vector(10, skullBash));
    // Ten skills and the default attack would need eleven icons, but nine are shown. Another
    // fighter rebuilds the view without a Reset.
    Ignore(wheel->InitializeForUnit(crowded));
    EXPECT_EQ(wheel->Object().GetComponentsInChildren<SkillIconView>().size(), 9u);
}

} // namespace
} // namespace tolvaris
