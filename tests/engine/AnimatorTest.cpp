/*
 * Loads small object trees from markup, runs frames and compares the joints' poses, the current
 * clip and the signals sent with what the markup and the calls ask for. The shared unit has a
 * timeline at its top, a plain animator on Root and a clip controller on Model. Tests set
 * parameters or start clips on the controller, and the change shows once frames have run. The
 * keyframe tests need no scene: they compare fast track evaluation with a plainer calculation of
 * the same track. Where results must agree exactly, floats are compared by their bits, because ==
 * takes 0 and -0 as equal.
 */
#include "engine/anim/Animator.h"

#include "MotionFixture.h"
#include "engine/anim/Keyframes.h"
#include "engine/anim/Skin.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TurnKeyframes.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

class Animators : public MotionFixture {
protected:
    // The body runs after the members below are built, so a test starts with the unit one frame
    // old.
    Animators() { Run(frame); }

    // Gives the position in the world, not under the parent. The name must exist in the unit, as
    // the result of the search is used unchecked.
    Vec3 At(std::string_view name) const { return unit->FindDescendant(name)->Position(); }

    // Looping clips are the stances, and the others play as actions over them. Most clips here
    // have blend 0, so exact poses can be expected from their first frame. Idle has no track, so
    // joints return to their rest under it: Leg to (0, 1, 0), Arm to the origin. Chop and Nod have
    // no trigger and are started by name.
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
              <clip name="Chop" duration="0.5" blend="0"><track joint="Arm" position="0: 0 0 0; 0.5: 0 2 0"/></clip>
              <clip name="Nod" duration="0" blend="0"/>
            </controller></Animator>
            <Object name="Leg" position="0 1 0"/><Object name="Arm"/>
          </Object>
        </Object></Object>)");
    // Initialised from unit, so it has to stay declared after it: members are built in the order
    // of their declaration.
    Animator& animator = unit->FindDescendant("Model")->RequireComponent<Animator>();
};

// Swing moves only Arm, so Leg has to keep showing the stance below it. Gait=2 alone is enough to
// choose Run, as its condition accepts either Run or Gait=2.
TEST_F(Animators, AnActionPlaysOverTheStanceAndBothBlendAway) {
    animator.SetInt("Gait", 2);
    animator.SetSpeed(2);
    Run(0.5);
    animator.SetTrigger("Attack");
    Run(0.125);
    // By now 0.625 s have passed at speed 2, which is 1.25 s of the clip. Run is 1 s long and
    // loops, so it stands 0.25 s into its second round, and z is a quarter of 8. Position keys add
    // to the rest, which gives y = 1.
    EXPECT_TRUE(IsNear(At("Leg"), {0, 1, 2}));
    EXPECT_TRUE(IsNear(At("Arm"), {1, 0, 0}));

    Run(0.25);
    // Swing has had 0.375 s at speed 2, which is 0.75 s of a clip of 0.5 s, so it is over and the
    // stance is current again.
    EXPECT_EQ(animator.CurrentClip(), "Run");
    animator.SetInt("Gait", 0);
    Run(0.125);
    // Leg stood at z = 6 when Gait changed, 0.75 s into a round. Idle blends in over 0.5 s, so
    // after 0.125 s Leg must be on its way from 6 to its rest at 0, neither still there nor
    // already home.
    EXPECT_THAT(At("Leg").z, testing::AllOf(testing::Gt(1), testing::Lt(6)));
    Run(0.5);
    EXPECT_TRUE(IsNear(At("Leg"), {0, 1, 0}));
}

TEST_F(Animators, AHeldActionLastsUntilItsConditionEnds) {
    // A parameter is known because a clip's condition names it, before anything has set it. No
    // clip names Fly.
    EXPECT_TRUE(animator.HasParameter("InCombat"));
    EXPECT_FALSE(animator.HasParameter("Fly"));
    animator.SetBool("InCombat", true);
    animator.SetTrigger("Die");
    // Four times the length of Death, so only the hold can keep it showing.
    Run(1);
    animator.SetTrigger("Attack");
    Run(frame);
    EXPECT_EQ(animator.CurrentClip(), "Death");
    animator.SetBool("InCombat", false);
    Run(frame);
    // Idle and not Swing: the Attack set during the hold neither broke it nor waited for its end.
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

// The cases share one animator, so each has to leave it in Idle for the next. The first case ends
// the action 0.3125 s into its third round, so the clip shows for another 0.1875 s, up to 1.5 s,
// and is gone one frame later.
TEST_F(Animators, ARepeatedActionGoesRoundUntilItIsEnded) {
    struct Case {
        const char* name;
        /// When the action is ended after it starts, and whether at once.
        double endsAfter;
        // True drops the clip at the next frame, false lets the round under way finish. Ended
        // exactly on a round's end, the next round counts as under way and plays its whole 0.5 s.
        bool atOnce;
        /// How long after it is ended the clip still shows.
        double playsOn;
    };
    // Frames of a sixteenth of a second: 1.3125 s is two rounds and 0.3125 s, 1.5 s is three rounds.
    for (const Case& each : {Case{"round under way", 1.3125, false, 0.1875}, Case{"at once", 1.3125, true, 0},
                             Case{"on a round's end", 1.5, false, 0.5}}) {
        SCOPED_TRACE(each.name);
        animator.Repeat("Chop");
        Run(0.3125);
        // Taken 0.3125 s into the first round. An action ended at 1.3125 s stands at the same
        // place in its third round, as 1.3125 - 2 * 0.5 = 0.3125, so both heights must agree. At
        // 1.5 s the place differs, and that case is left out of the comparison.
        const float firstRound = At("Arm").y;
        Run(each.endsAfter - 0.3125);
        EXPECT_EQ(animator.CurrentClip(), "Chop");
        if (each.endsAfter < 1.5)
            EXPECT_NEAR(At("Arm").y, firstRound, 1e-4f) << "each round plays as the first";
        animator.EndAction(each.atOnce);
        if (each.playsOn > 0) {
            Run(each.playsOn);
            EXPECT_EQ(animator.CurrentClip(), "Chop");
        }
        Run(frame);
        EXPECT_EQ(animator.CurrentClip(), "Idle");
        // Two lengths of Chop, long enough for a further round to show if the repeat were still in
        // force.
        Run(1);
        EXPECT_EQ(animator.CurrentClip(), "Idle") << "an ended action does not come round again";
    }
    // No frame runs between the two calls, so the trigger meets a repeat that has only just been
    // asked for. Swing is over after 0.5 s, and the rest of the second would show Chop if it came
    // back.
    animator.Repeat("Chop");
    animator.SetTrigger("Attack");
    Run(1);
    EXPECT_EQ(animator.CurrentClip(), "Idle") << "another action takes the place of the repeated one for good";

    // With a duration of 0 there is no round whose end could be waited for, so ending it gently
    // must still let it go by the next frame.
    animator.Repeat("Nod");
    Run(frame);
    animator.EndAction(false);
    Run(frame);
    EXPECT_EQ(animator.CurrentClip(), "Idle") << "a clip with no length has no round to finish";
}

/// Times that find each key of a track, the times between its keys, before the first and after the last, and those that
/// are no number or endless.
std::vector<float> TimesAround(std::string_view text) {
    std::vector<float> times;
    // The text must be a track that parses, since the front of an empty result is read. Callers
    // check that first.
    const auto keys = ParseKeys(text, 3);
    for (const auto& key : keys.front())
        times.insert(times.end(), {key.time, std::nextafter(key.time, -1e9f), std::nextafter(key.time, 1e9f)});
    // The step does not divide the keys' spacing, so the times fall at changing places between
    // keys. The sweep runs past both ends, as the last key of the tracks tested here is at 3 s at
    // the latest.
    for (float time = -0.5f; time < 3.5f; time += 0.0173f)
        times.push_back(time);
    const float endless = std::numeric_limits<float>::infinity();
    times.insert(times.end(), {-endless, endless, std::numeric_limits<float>::quiet_NaN(), -0.0f});
    return times;
}

/// A track of more keys than the search counts through, which takes the binary search.
std::string ManyKeys() {
    std::string text;
    // The axes differ in kind, so that taking a wrong key or mixing up axes changes the value: x
    // goes round 0 to 4, y stays at 1 and z falls by one per key. Key 7 reads "1.050000: 2 1 -7".
    for (int i = 0; i < 21; ++i)
        text += std::to_string(i * 0.15f) + ": " + std::to_string(i % 5) + " 1 " + std::to_string(-i) + ";";
    // Takes off the semicolon after the last key, so that the text does not end in an empty key.
    text.pop_back();
    return text;
}

TEST(Keyframes, GiveWhatThreeEasedCurvesGiveToTheLastBit) {
    // The list below holds only a view of this string, so it has to outlive the loop.
    const std::string many = ManyKeys();
    for (const std::string_view text : std::initializer_list<std::string_view>{
             "0: 1 2 3; 0.5: -1 4 3; 1.25: 2 0 -7; 2: 1 2 3", "-34 0 12", "0.2: 5; 0.9: 1 2 -1",
             "0: 0 0 0; 0.3: 0 0.01 -5", "1e-3: 8 8 8; 1e-3 1 1 1", std::string_view(many)}) {
        SCOPED_TRACE(text);
        const auto keyframes = Keyframes::Parse(text);
        auto axes = ParseKeys(text, 3);
        // Both parsers must agree on whether a text is a track at all. Where they turn it down
        // there are no axes to build curves from, and the loop goes on to the next text.
        ASSERT_EQ(keyframes.has_value(), !axes.empty());
        if (!keyframes)
            continue;
        const Curve x(axes[0], Curve::Ends::Eased), y(axes[1], Curve::Ends::Eased), z(axes[2], Curve::Ends::Eased);
        // Only a track of one key counts as constant, such as "-34 0 12".
        EXPECT_EQ(keyframes->IsConstant(), axes[0].size() == 1);
        for (const float time : TimesAround(text)) {
            // The times include endless ones and NaN. As NaN never equals itself, the comparison
            // also demands that the result is an ordinary number there.
            const Vec3 value = keyframes->Evaluate(time, Vec3(9));
            ASSERT_EQ(value, Vec3(x.Evaluate(time), y.Evaluate(time), z.Evaluate(time))) << time;
        }
    }
}

/// The turns made when a track is read, for one key, for none and for each axis whose angle a key starts with, give
/// what FromEuler gives for the angles at every time: at the keys, between them, beyond both ends and round a loop.
TEST(TurnKeyframes, TurnAsFromEulerTurnsTheirAnglesToTheLastBit) {
    // Compares the four parts as integers, so a zero of the wrong sign fails, which == on floats
    // would let pass.
    const auto bits = [](Quat turn) {
        return std::array{std::bit_cast<std::uint32_t>(turn.w), std::bit_cast<std::uint32_t>(turn.x),
                          std::bit_cast<std::uint32_t>(turn.y), std::bit_cast<std::uint32_t>(turn.z)};
    };
    const TurnKeyframes none;
    // A track without keys must turn nothing, with the very bits that FromEuler gives for angles
    // of zero.
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(bits(none.Turn(0.3f)), bits(FromEuler(Vec3(0))));
    const std::string many = ManyKeys();
    for (const std::string_view text : std::initializer_list<std::string_view>{
             "-34 0 12",                                             // one key
             "0: -34 0 12; 0.5: -34 0 12",                           // two alike
             "0: -6 -28 -10; 1.5: -8 -28 -14; 3: -6 -28 -10",        // one axis held, a loop back to the first key
             "0: 13 -10 0; 0.28: 13 10 0; 0.56: 13 -10 0",           // another axis held
             "0.4: 0 0 12; 0.6: -45 0 10; 0.8: 0 0 12; 1.2: 0 0 12", // a late first key, and a rest on it
             "0: -0 0 -0; 1: -0 0 -0",                               // zeros of the other sign, which keys between lose
             "0: -0 10 0; 0.5: 0 20 -0; 1: -0 10 0", "0: 0 90 0; 2: 180 -90 360",
             std::string_view(many), // more keys than the search counts through
         }) {
        SCOPED_TRACE(text);
        const auto turns = TurnKeyframes::Parse(text);
        ASSERT_TRUE(turns);
        // Evaluate gives the angles at a time and FromEuler turns them afresh, which is the slow
        // way that Turn has to match.
        for (const float time : TimesAround(text))
            ASSERT_EQ(bits(turns->Turn(time)), bits(FromEuler(turns->Evaluate(time)))) << time;
    }
    // Two keys at the same time are refused even when their angles are alike.
    EXPECT_FALSE(TurnKeyframes::Parse("0: 1 2 3; 0: 1 2 3"));
}

/// Two rigs told alike: one leaves the joints that hold their pose alone, the other poses every joint in every frame.
/// Through stances, actions, a hold whose condition comes and goes, and blends, they show the same to the last bit.
TEST_F(Animators, JointsLeftAloneWhileTheirPoseHoldsShowWhatPosingEveryFrameShows) {
    // Both rigs come from the same markup, so the setting made on the eager one is their only
    // difference.
    const auto makeRig = [this] {
        return Make(R"(<Object><Animator><controller>
              <clip name="Walk" when="Walk" loop="true" duration="0.8" blend="0.25">
                <track joint="Leg" rotation="0: -30 0 0; 0.4: 30 0 0; 0.8: -30 0 0"/>
                <track joint="Arm" rotation="-30 0 5"/>
              </clip>
              <clip name="Idle" loop="true" duration="1.5" blend="0.4">
                <track joint="Head" rotation="0: -2 -4 1; 0.75: 0 4 -1; 1.5: -2 -4 1"/>
                <track joint="Arm" rotation="-34 0 0" position="0 0.1 0"/>
              </clip>
              <clip name="Swing" trigger="Attack" duration="0.5" blend="0.1">
                <track joint="Arm" rotation="0: 0 0 0; 0.5: 0 0 90"/>
                <track joint="Hand" scale="1.5"/>
              </clip>
              <clip name="Death" trigger="Die" when="InCombat" hold="true" duration="2" blend="0.2">
                <track joint="Body" position="0: 0 0 0; 0.5: 0 -0.5 0"/>
              </clip>
            </controller></Animator>
            <Object name="Body"><Object name="Head" position="0 1.5 0"/><Object name="Leg" rotation="0 0 3"/>
              <Object name="Arm" position="0.4 1 0"><Object name="Hand" position="0 -0.5 0"/></Object>
            </Object></Object>)");
    };
    const Ref<SceneObject> lazy = makeRig();
    const Ref<SceneObject> eager = makeRig();
    eager->RequireComponent<Animator>().SetPosesEveryJoint(true);
    // Gathers each joint's matrix under its own parent, so a difference shows at the joint where
    // it arises and not again in the joints below.
    const auto pose = [](const SceneObject& rig) {
        std::vector<Mat4> poses;
        for (const char* const joint : {"Body", "Head", "Leg", "Arm", "Hand"})
            poses.push_back(rig.FindDescendant(joint)->LocalMatrix());
        return poses;
    };
    // Each step is a change and the seconds run after it. Some steps are shorter than what they
    // start, so that changes overlap: Attack gets 0.3 s of its 0.5 s before Walk ends, which
    // changes the stance below a running action. Later Walk is set again while the speed is 0.
    const std::vector<std::pair<std::function<void(Animator&)>, double>> steps = {
        {[](Animator&) {}, 1},
        {[](Animator& animator) { animator.SetBool("Walk", true); }, 0.6},
        {[](Animator& animator) { animator.SetTrigger("Attack"); }, 0.3},
        {[](Animator& animator) { animator.SetBool("Walk", false); }, 1},
        {[](Animator& animator) { animator.Play("Swing", 0.2f); }, 0.75},
        {[](Animator& animator) {
             animator.SetBool("InCombat", true);
             animator.SetTrigger("Die");
         },
         0.75},
        // The hold lets go before the action ends, and takes hold again.
        {[](Animator& animator) { animator.SetBool("InCombat", false); }, 0.125},
        {[](Animator& animator) { animator.SetBool("InCombat", true); }, 0.5},
        {[](Animator& animator) { animator.SetBool("InCombat", false); }, 1},
        {[](Animator& animator) { animator.SetSpeed(0); }, 0.5},
        {[](Animator& animator) { animator.SetBool("Walk", true); }, 0.5},
        {[](Animator& animator) {
             animator.SetSpeed(1);
             animator.Repeat("Swing");
         },
         1.3},
        {[](Animator& animator) { animator.EndAction(false); }, 0.5},
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const auto& [change, seconds] = steps[step];
        change(lazy->RequireComponent<Animator>());
        change(eager->RequireComponent<Animator>());
        // Both rigs get the change before the frame they share, and are compared after every
        // single frame. A joint wrongly left alone for one frame in a blend would be missed by a
        // look at the end of the step.
        for (double passed = 0; passed < seconds; passed += frame) {
            Run(frame);
            ASSERT_EQ(pose(*lazy), pose(*eager)) << "after " << passed << " s of step " << step;
        }
    }
}

/// However a joint rests, unturned, turned, scaled alike on every axis or not, or mirrored, it takes to the bit the
/// pose that its rest and its track give, and a joint that the clip leaves alone shows its rest.
TEST_F(Animators, EachJointTakesToTheBitThePoseThatItsRestAndItsTrackGive) {
    // Used in both trees below, so that the resting joints match the animated ones before any clip
    // moves them.
    const std::string joints = R"(<Object name="Plain" position="0.25 1 0"/><Object name="Turned" rotation="10 20 30"/>
        <Object name="Scaled" scale="1 2 0.5"/><Object name="Mirrored" scale="-1 1 1"/>
        <Object name="Grown" scale="0.92"/><Object name="Still" rotation="0 -45 0" scale="3"/>)";
    const Ref<SceneObject> rig = Make(R"(<Object><Animator><controller>
          <clip name="Sway" loop="true" duration="1" blend="0">
            <track joint="Plain" position="0.5 0 0" rotation="0 0 15"/><track joint="Turned" rotation="-5 0 0"/>
            <track joint="Scaled" scale="2"/><track joint="Grown" rotation="0 30 0" scale="1 1.5 1"/><track joint="Mirrored" position="0 -0.5 0" scale="1 1 -1"/>
          </clip>
          <clip name="Wave" duration="0.25" blend="0"><track joint="Still" rotation="0 90 0"/></clip>
        </controller></Animator>)" + joints +
                                      "</Object>");
    // Has no animator, so its joints keep the rest from which the expected poses are worked out.
    const Ref<SceneObject> resting = Make("<Object>" + joints + "</Object>");
    // Serves vectors and quaternions alike: the fourth place stays 0 for a vector of three.
    const auto bits = [](auto value) {
        std::array<std::uint32_t, 4> all{};
        for (int i = 0; i < value.length(); ++i)
            all[i] = std::bit_cast<std::uint32_t>(value[i]);
        return all;
    };
    // Repeats by hand what the Sway track gives a joint. The defaults change nothing, so a case
    // names only what its track sets.
    struct Case {
        const char* joint;
        Vec3 position{0};
        Vec3 rotation{0};
        Vec3 scale{1};
        bool followsTrack = true;
    };
    const std::vector<Case> cases = {
        {.joint = "Plain", .position = {0.5f, 0, 0}, .rotation = {0, 0, 15}},
        {.joint = "Turned", .rotation = {-5, 0, 0}},
        {.joint = "Scaled", .scale = Vec3(2)},
        {.joint = "Grown", .rotation = {0, 30, 0}, .scale = {1, 1.5f, 1}},
        {.joint = "Mirrored", .position = {0, -0.5f, 0}, .scale = {1, 1, -1}},
        {.joint = "Still", .followsTrack = false},
    };
    // The tracks of Sway have one key each, so the expected pose is the same at any moment and one
    // check serves both calls.
    const auto expectPosed = [&](const std::string& moment) {
        for (const Case& each : cases) {
            SCOPED_TRACE(moment + ", " + each.joint);
            const SceneObject& rest = *resting->FindChild(each.joint);
            const SceneObject& posed = *rig->FindChild(each.joint);
            Vec3 position = rest.LocalPosition();
            Quat rotation = rest.LocalRotation();
            Vec3 scale = rest.LocalScale();
            if (each.followsTrack) {
                // Position adds to the rest, the turn goes in front of it, and scale multiplies
                // axis by axis: Grown rests at 0.92 and its track gives (1, 1.5, 1), which makes
                // (0.92, 1.38, 0.92).
                position += each.position;
                // The order matters: the rest turns first, and the track then turns about the
                // parent's axes.
                rotation = FromEuler(each.rotation) * rotation;
                scale *= each.scale;
            }
            EXPECT_EQ(bits(posed.LocalPosition()), bits(position));
            EXPECT_EQ(bits(posed.LocalRotation()), bits(rotation));
            EXPECT_EQ(bits(posed.LocalScale()), bits(scale));
            // The joints are direct children of the rig, so one product gives the whole matrix.
            EXPECT_EQ(posed.WorldMatrix(), rig->WorldMatrix() * posed.LocalMatrix());
        }
    };
    Run(frame);
    expectPosed("in the stance");
    // An action that leaves the others with the stance, and after it the one it moved back at rest.
    rig->RequireComponent<Animator>().Play("Wave");
    // Wave lasts 0.25 s and has no blend, so it is over by now and Still has to be back at its
    // rest.
    Run(0.5);
    expectPosed("after an action");
}

/// The posed joints' matrices, read after the posing, must follow whatever moves above them afterwards: the rig, a
/// holder above it, or a joint that the clip leaves alone, with the joints listed child before parent.
TEST_F(Animators, PosedJointsMatricesFollowWhatMovesAboveThemAfterThePosing) {
    const Ref<SceneObject> holder = Make(R"(<Object name="Holder" position="0 0 -3">
        <Object name="Rig" position="1 0 2" rotation="0 30 0"><Animator><controller>
          <clip name="Sway" loop="true" duration="1" blend="0">
            <track joint="Hand" position="0: 0 0 0; 1: 0.5 -1 0.25" rotation="0: 0 0 0; 1: 0 0 40"/>
            <track joint="Arm" rotation="0: 0 0 0; 0.5: 20 40 -10; 1: 0 0 0"/>
          </clip></controller></Animator>
          <Object name="Body" position="0 1 0"><Object name="Arm" position="0.4 1 0" scale="1 2 1">
            <Object name="Hand" position="0 -0.5 0"/></Object></Object>
        </Object></Object>)");
    SceneObject& rig = *holder->FindChild("Rig");
    SceneObject& body = *rig.FindChild("Body");
    // Listed from the top down, each object the parent of the next, as the product of matrices
    // below needs.
    const std::vector<SceneObject*> chain = {holder.Get(), &rig, &body, body.FindChild("Arm"),
                                             body.FindChild("Arm/Hand")};
    // The moves add up: the rig has already stepped when it turns, and so on down the list.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"nothing moves", [] {}},
        {"the rig steps", [&] { rig.SetLocalPosition(rig.LocalPosition() + Vec3(0.25f, 0, 0)); }},
        {"the rig turns", [&] { rig.SetLocalEulerAngles({0, 45, 5}); }},
        {"the holder grows", [&] { holder->SetLocalScale(1.5f); }},
        {"an unposed joint turns", [&] { body.SetLocalEulerAngles({10, 0, 0}); }},
        {"a posed joint is set again", [&] { chain[3]->SetLocalEulerAngles({0, 0, 12}); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        // The order is the point of the test: the frame poses the joints, the move comes after it,
        // and the matrices are read with no further frame, so they cannot rely on the next posing
        // to catch up.
        Run(frame);
        move();
        // Multiplied afresh from the top, each parent before its child. The comparison is exact,
        // so another grouping of the products could differ in the last bits.
        Mat4 expected = holder->LocalMatrix();
        for (const SceneObject* const object : chain) {
            expected = object == holder ? expected : expected * object->LocalMatrix();
            EXPECT_EQ(object->WorldMatrix(), expected) << object->Name();
        }
    }
}

TEST_F(Animators, ASkinFollowsTheJointsOfItsChildrensNames) {
    const Ref<SceneObject> armour = Make(R"(<Object><Skin/><Object name="Arm"/></Object>)");
    // The armour hangs on Leg and not on Arm, so its own Arm can reach x = 1 only by following the
    // joint of the same name.
    armour->SetParent(unit->FindDescendant("Leg"));
    armour->RequireComponent<Skin>().SetBones(animator.Object());
    animator.Play("Swing");
    Run(frame);
    EXPECT_TRUE(IsNear(armour->FindChild("Arm")->Position(), {1, 0, 0}));
}

TEST_F(Animators, ASkinsFollowersTakeToTheBitThePoseThatPlacingEachOnItsOwnGives) {
    // The suit hangs inside a turning joint, and the joints turn, move and scale under a turned body.
    const Ref<SceneObject> body = Make(R"(<Object name="Body" position="1 0 2" rotation="0 30 0">
        <Animator><controller><clip name="Sway" loop="true" duration="1" blend="0">
          <track joint="Hip" rotation="0: 0 0 0; 0.5: 20 40 -10; 1: 0 0 0"/>
          <track joint="Hand" position="0: 0 0 0; 1: 0.5 -1 0.25"/>
        </clip></controller></Animator>
        <Object name="Hip" position="0 1 0" rotation="5 0 0">
          <Object name="Hand" position="0.5 0 0" scale="1 2 1"/>
          <Object name="Suit" position="0 0.5 -0.0" rotation="0 0 15"><Skin bones="@Body"/>
            <Object name="Hip"/><Object name="Hand"/>
          </Object>
        </Object></Object>)");
    SceneObject& suit = *body->FindDescendant("Suit");
    const auto bits = [](auto value) {
        std::array<std::uint32_t, 4> all{};
        for (int i = 0; i < value.length(); ++i)
            all[i] = std::bit_cast<std::uint32_t>(value[i]);
        return all;
    };
    // The joint's place and turn in the world, expressed under whatever parent the follower has
    // now. The parent is asked for at each call because the test moves the followers about.
    const auto expectFollowed = [&](const SceneObject& follower, const SceneObject& joint) {
        const SceneObject& parent = *follower.Parent();
        EXPECT_EQ(bits(follower.LocalPosition()), bits(parent.InverseTransformPoint(joint.Position())));
        EXPECT_EQ(bits(follower.LocalRotation()), bits(glm::inverse(parent.Rotation()) * joint.Rotation()));
    };
    // Joints and followers share their names, and the suit itself hangs inside the joint Hip. The
    // joints are therefore found by their path from the body, the followers from the suit.
    SceneObject& hip = *body->FindChild("Hip");
    SceneObject& hand = *body->FindChild("Hip/Hand");
    SceneObject& hipFollower = *suit.FindChild("Hip");
    SceneObject& handFollower = *suit.FindChild("Hand");
    for (const double time : {0.25, 0.375, 0.5}) {
        SCOPED_TRACE(time);
        // Runs a further 0.125 s in each pass, so the followers are placed from three different
        // poses of the moving joints.
        Run(0.125);
        expectFollowed(hipFollower, hip);
        expectFollowed(handFollower, hand);
    }

    // One taken elsewhere follows under its new parent.
    handFollower.SetParent(body.Get());
    Run(0.125);
    expectFollowed(handFollower, hand);
    expectFollowed(hipFollower, hip);
    // Also under another follower, which moves before it.
    handFollower.SetParent(&hipFollower);
    Run(0.125);
    expectFollowed(handFollower, hand);
    expectFollowed(hipFollower, hip);

    // One whose joint is gone keeps the last pose it was given.
    const Vec3 position = handFollower.LocalPosition();
    const Quat rotation = handFollower.LocalRotation();
    // The pose is copied before this, and hand is not used after it.
    hand.Destroy();
    Run(0.125);
    // What stays is the pose under the parent. The follower still hangs below the follower of Hip,
    // which goes on moving and carries it along.
    EXPECT_EQ(bits(handFollower.LocalPosition()), bits(position));
    EXPECT_EQ(bits(handFollower.LocalRotation()), bits(rotation));
    expectFollowed(hipFollower, hip);
}

TEST_F(Animators, ASkinsFollowersAfterOneThatItNowHangsBelowArePlacedThroughItsNewPose) {
    // The second follower carries the suit; the third is placed after the second has moved it.
    const Ref<SceneObject> body = Make(R"(<Object name="Body" position="1 0 2" rotation="0 30 0">
        <Object name="Hip" position="0 1 0" rotation="5 0 0"><Object name="Hand" position="0.5 0 0"/></Object>
        <Object name="Suit" position="0 0.5 0" rotation="0 0 15"><Skin bones="@Body"/>
          <Object name="Hand"/><Object name="Hip"/><Object name="Hand"/>
        </Object></Object>)");
    SceneObject& suit = *body->FindChild("Suit");
    // Both are picked by place before anything is moved, because taking the carrier out of the
    // suit changes the list of children. A search by name could not tell the two Hands apart.
    SceneObject& carrier = *suit.Children()[1];
    SceneObject& last = *suit.Children()[2];
    // Has to come before the suit is hung on the carrier, or the suit would become a descendant of
    // its own child. The carrier then starts well away from Hip, so that placing it really moves
    // the suit.
    carrier.SetParent(body.Get());
    carrier.SetLocalPosition({3, 0, 0});
    suit.SetParent(&carrier);
    // One frame only. Nothing animates these joints, so in a second frame the carrier would
    // already stand at Hip, the suit would stay put, and placing the last follower through an old
    // pose would no longer show.
    Run(frame);
    const auto bits = [](Vec3 value) {
        return std::array{std::bit_cast<std::uint32_t>(value.x), std::bit_cast<std::uint32_t>(value.y),
                          std::bit_cast<std::uint32_t>(value.z)};
    };
    const SceneObject& hand = *body->FindChild("Hip/Hand");
    EXPECT_EQ(bits(last.LocalPosition()), bits(suit.InverseTransformPoint(hand.Position())));
    // Its turn too is taken through the suit as the carrier left it.
    const Quat turn = glm::inverse(suit.Rotation()) * hand.Rotation();
    // The helper takes three values, so w is compared on its own below.
    EXPECT_EQ(bits({last.LocalRotation().x, last.LocalRotation().y, last.LocalRotation().z}),
              bits({turn.x, turn.y, turn.z}));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(last.LocalRotation().w), std::bit_cast<std::uint32_t>(turn.w));
}

TEST_F(Animators, ATimelineDrivesItsTracksAndSendsEachSignalOnce) {
    TimelinePlayer& player = unit->RequireComponent<TimelinePlayer>();
    // Declared before the subscription that writes to it, so it is destroyed after it.
    std::vector<std::string> signals;
    const Subscription listening =
        player.signalled.Subscribe([&](const std::string& name) { signals.push_back(name); });
    // Mutes the first group, Wait, whose signal must then be missing from the list below.
    player.SetMuted(0, true);
    player.Bind("Move Root", unit->FindChild("Root")->GetComponent<Animator>());
    player.Play();
    // Half a second is the middle key of Move Root, where z is 4. The cue at 0.25 s has started
    // Swing, which lasts 0.5 s and so is still showing.
    Run(0.5);
    EXPECT_TRUE(IsNear(At("Root"), {0, 0, 4}));
    EXPECT_EQ(animator.CurrentClip(), "Swing");
    Run(1);
    EXPECT_FALSE(player.IsPlaying());
    // The signals at 0.51 and 0.52 s lie closer together than a frame, so one frame has to send
    // both, in their order and once each.
    EXPECT_THAT(signals, testing::ElementsAre("start", "hit", "next"));

    player.Play();
    Run(0.25);
    player.Stop();
    // Long enough for the whole group, had Stop not ended it. Root was on its way to z = 4 and
    // must be back at 0, and only "start" was sent again: three signals and one make four.
    Run(1);
    EXPECT_TRUE(IsNear(At("Root"), Vec3(0)));
    EXPECT_EQ(signals.size(), 4u);
}

} // namespace
} // namespace tolvaris
