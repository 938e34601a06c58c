#include "MotionFixture.h"
#include "engine/anim/Skin.h"
#include "engine/anim/TimelinePlayer.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

class Animators : public MotionFixture {
protected:
    Animators() { Run(frame); }

    Vec3 At(std::string_view name) const { return unit->FindDescendant(name)->Position(); }

    Ref<SceneObject> unit = Make(R"(<Object>
        <TimelinePlayer><timeline>
          <group name="Wait"><signal at="0" name="muted"/></group>
          <group name="Lunge" duration="1">
            <track name="Move Root" position="0: 0 0 0; 0.5: 0 0 4; 1: 0 0 0"/>
            <track><cue at="0.25" clip="Swing"/></track>
            <signal at="0" name="start"/><signal at="0.51" name="hit"/><signal at="0.52" name="next"/>
          </group>
        </timeline></TimelinePlayer>
        <Object name="Root"><Animator/>
          <Object name="Model">
            <Animator><controller>
              <clip name="Run" when="Run|Gait=2" loop="true" blend="0">
                <track joint="Leg" position="0: 0; 1: 0 0 8"/>
              </clip>
              <clip name="Idle" loop="true" blend="0.5"/>
              <clip name="Swing" trigger="Attack" duration="0.5" blend="0"><track joint="Arm" position="1 0 0"/></clip>
              <clip name="Death" trigger="Die" when="InCombat" hold="true" duration="0.25"/>
            </controller></Animator>
            <Object name="Leg" position="0 1 0"/><Object name="Arm"/>
          </Object>
        </Object></Object>)");
    Animator& animator = unit->FindDescendant("Model")->RequireComponent<Animator>();
};

TEST_F(Animators, AnActionPlaysOverTheStanceAndBothBlendAway) {
    animator.SetInt("Gait", 2);
    animator.SetSpeed(2);
    Run(0.5);
    animator.SetTrigger("Attack");
    Run(0.125);
    EXPECT_TRUE(IsNear(At("Leg"), {0, 1, 2}));
    EXPECT_TRUE(IsNear(At("Arm"), {1, 0, 0}));

    Run(0.25);
    EXPECT_EQ(animator.CurrentClip(), "Run");
    animator.SetInt("Gait", 0);
    Run(0.125);
    EXPECT_THAT(At("Leg").z, testing::AllOf(testing::Gt(1), testing::Lt(6)));
    Run(0.5);
    EXPECT_TRUE(IsNear(At("Leg"), {0, 1, 0}));
}

TEST_F(Animators, AHeldActionLastsUntilItsConditionEnds) {
    EXPECT_TRUE(animator.HasParameter("InCombat"));
    EXPECT_FALSE(animator.HasParameter("Fly"));
    animator.SetBool("InCombat", true);
    animator.SetTrigger("Die");
    Run(1);
    animator.SetTrigger("Attack");
    Run(frame);
    EXPECT_EQ(animator.CurrentClip(), "Death");
    animator.SetBool("InCombat", false);
    Run(frame);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

TEST_F(Animators, ASkinFollowsTheJointsOfItsChildrensNames) {
    const Ref<SceneObject> armour = Make(R"(<Object><Skin/><Object name="Arm"/></Object>)");
    armour->SetParent(unit->FindDescendant("Leg"));
    armour->RequireComponent<Skin>().SetBones(animator.Object());
    animator.Play("Swing");
    Run(frame);
    EXPECT_TRUE(IsNear(armour->FindChild("Arm")->Position(), {1, 0, 0}));
}

TEST_F(Animators, ATimelineDrivesItsTracksAndSendsEachSignalOnce) {
    TimelinePlayer& player = unit->RequireComponent<TimelinePlayer>();
    std::vector<std::string> signals;
    const Subscription listening =
        player.signalled.Subscribe([&](const std::string& name) { signals.push_back(name); });
    player.SetMuted(0, true);
    player.Bind("Move Root", unit->FindChild("Root")->GetComponent<Animator>());
    player.Play();
    Run(0.5);
    EXPECT_TRUE(IsNear(At("Root"), {0, 0, 4}));
    EXPECT_EQ(animator.CurrentClip(), "Swing");
    Run(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(signals, testing::ElementsAre("start", "hit", "next"));

    player.Play();
    Run(0.25);
    player.Stop();
    Run(1);
    EXPECT_TRUE(IsNear(At("Root"), Vec3(0)));
    EXPECT_EQ(signals.size(), 4u);
}

} // namespace
} // namespace tolvaris
