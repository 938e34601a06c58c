#include "engine/anim/AnimatorRest.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

/// Two rigs that start alike and are told the same: the camera always sees one, and the second only while it looks
/// wide. Neither moves, and the second stands above the first, where its clips start in the same phase.
class AnimatorsAtRest : public testing::Test {
protected:
    AnimatorsAtRest() {
        engine.GetResources().Add("scenes/Rigs.xml", R"(<Scene>
          <Camera position="0 0 -10" orthographic="true" clear="Color" layerMask="0"/>
          <Template name="Rig"><Object><Model/>
            <Animator><controller>
              <clip name="Walk" when="Walk" loop="true" duration="0.7" blend="0.4">
                <track joint="Leg" rotation="0: -40 0 0; 0.35: 40 0 0; 0.7: -40 0 0"/>
              </clip>
              <clip name="Idle" loop="true" duration="1.3">
                <track joint="Leg" position="0: 0 0 0; 0.6: 0 0.2 0; 1.3: 0 0 0" scale="0: 1 1 1; 0.6: 1.2 1 1"/>
              </clip>
              <clip name="Swing" trigger="Attack" duration="0.5" blend="0.1">
                <track joint="Arm" rotation="0: 0 0 0; 0.5: 0 0 90"/>
              </clip>
            </controller></Animator>
            <Object name="Body">
              <Object name="Leg"><Box size="0.2 1 0.2"/></Object>
              <Object name="Arm" position="0.5 1 0"><Box size="0.2 0.6 0.2"/></Object>
              <Object name="Suit"><Skin bones="@Body"/><Object name="Arm"><Box size="0.3 0.3 0.3"/></Object></Object>
            </Object>
          </Object></Template>
          <Use name="Seen" template="@Rig"/><Use name="Away" template="@Rig" position="0 12 0"/>
        </Scene>)");
        engine.Scenes().Load("Rigs");
        Look().SetOrthographicSize(wide);
        engine.RunFrame();
    }

    SceneObject& Find(std::string_view name) const { return *engine.Scenes().FindObject(name); }
    Camera& Look() const { return *engine.Scenes().FindAll<Camera>().front(); }
    Animator& AnimatorOf(std::string_view rig) const { return Find(rig).RequireComponent<Animator>(); }

    void Tell(const std::function<void(Animator&)>& change) {
        change(AnimatorOf("Seen"));
        change(AnimatorOf("Away"));
    }

    /// The two joints and the skin's follower.
    std::vector<const SceneObject*> PartsOf(std::string_view rig) const {
        const SceneObject& body = *Find(rig).FindChild("Body");
        return {body.FindChild("Leg"), body.FindChild("Arm"), body.FindChild("Suit")->FindChild("Arm")};
    }

    static std::vector<Mat4> Poses(const std::vector<const SceneObject*>& parts) {
        std::vector<Mat4> poses;
        for (const SceneObject* const part : parts)
            poses.push_back(part->LocalMatrix());
        return poses;
    }

    /// The parts of the second rig from `first` to before `end`, as the first rig has them, to the last bit.
    void ExpectAlike(std::size_t first, std::size_t end) const {
        const auto seen = PartsOf("Seen");
        const auto away = PartsOf("Away");
        for (std::size_t i = first; i < end; ++i) {
            EXPECT_EQ(seen[i]->LocalPosition(), away[i]->LocalPosition()) << i;
            EXPECT_EQ(seen[i]->LocalRotation(), away[i]->LocalRotation()) << i;
            EXPECT_EQ(seen[i]->LocalScale(), away[i]->LocalScale()) << i;
            // Or the model would fold a joint into its rigid parts that moved in view, and draw by other sums.
            EXPECT_EQ(seen[i]->HasMovedSinceRelied(), away[i]->HasMovedSinceRelied()) << i;
        }
    }

    static constexpr float wide = 20;
    static constexpr float narrow = 4;

    mutable Engine engine{{.platform = {.graphics = GraphicsMode::None, .width = 100, .height = 100},
                           .virtualClock = DateTime(),
                           .virtualFrameSeconds = 1.0 / 30}};
};

// Out of sight, a stance or blend holds where it was and goes on once it is seen, while an action plays on unposed;
// a skin's followers stay where they were until the frame after. The arm and its follower move only with the swing,
// which both rigs start together: while it lasts they show what the rig in view shows.
TEST_F(AnimatorsAtRest, AModelSeenAgainShowsWhatItWouldHaveShownHadItBeenPosedThroughout) {
    const AnimatorRest& rest = engine.Scenes().System<AnimatorRest>();
    Camera& look = Look();
    const auto parts = PartsOf("Away");
    constexpr std::size_t arm = 1;
    constexpr std::size_t follower = 2;
    struct Step {
        std::function<void(Animator&)> change;
        /// How long the second rig then stays unseen before it is looked at.
        double seconds;
        enum { Holds, Swings, HasSwung } what;
    };
    const std::vector<Step> steps = {
        {[](Animator&) {}, 0.8, Step::Holds},
        // The swing ends unseen, and the blend back holds where it began.
        {[](Animator& animator) { animator.SetTrigger("Attack"); }, 1.2, Step::HasSwung},
        {[](Animator& animator) { animator.SetBool("Walk", true); }, 0.2, Step::Holds},
        {[](Animator& animator) { animator.SetTrigger("Attack"); }, 0.3, Step::Swings},
        {[](Animator& animator) { animator.SetSpeed(1.5f); }, 0.9, Step::Holds},
        {[](Animator& animator) { animator.SetBool("Walk", false); }, 0.1, Step::Holds},
        {[](Animator& animator) { animator.Play("Swing", 0.2f); }, 0, Step::Swings},
        // Round after round unseen, each blending from the end of the last; then the last round ends unseen.
        {[](Animator& animator) { animator.Repeat("Swing"); }, 1.35, Step::Swings},
        {[](Animator& animator) { animator.EndAction(false); }, 0.6, Step::HasSwung},
    };
    for (const auto& [change, seconds, what] : steps) {
        SCOPED_TRACE(seconds);
        look.SetOrthographicSize(narrow);
        engine.RunFrame();
        engine.RunFrame();
        ASSERT_TRUE(AnimatorOf("Away").IsResting());
        EXPECT_EQ(rest.Resting(), 1u);
        const std::vector<Mat4> restingAt = Poses(parts);
        Tell(change);
        engine.RunFor(seconds);
        EXPECT_EQ(Poses(parts), restingAt) << "it posed out of sight";

        look.SetOrthographicSize(wide);
        engine.RunFrame();
        EXPECT_FALSE(AnimatorOf("Away").IsResting());
        // The follower follows from the next frame on.
        if (what == Step::Swings)
            ExpectAlike(arm, follower);
        if (what == Step::Holds)
            EXPECT_EQ(Poses(parts), restingAt) << "the stance went on out of sight";
        // Or the model would fold the arm into its rigid parts, unlike one that saw it swing.
        EXPECT_EQ(PartsOf("Seen")[arm]->HasMovedSinceRelied(), parts[arm]->HasMovedSinceRelied());
        engine.RunFor(0.1);
        if (what == Step::Swings)
            ExpectAlike(arm, follower + 1);
        EXPECT_NE(Poses(parts), restingAt) << "the stance did not go on";
        // For the swing to end in view.
        engine.RunFor(1);
    }
}

// As when a popup covers the view: nothing drawn, no model is out of sight.
TEST_F(AnimatorsAtRest, AFrameThatDrawsNothingWakesThemAll) {
    const auto parts = PartsOf("Away");
    Look().SetOrthographicSize(narrow);
    engine.RunFrame();
    engine.RunFrame();
    ASSERT_TRUE(AnimatorOf("Away").IsResting());
    const std::vector<Mat4> restingAt = Poses(parts);

    Look().SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(Poses(parts), restingAt);
    engine.RunFrame();
    EXPECT_FALSE(AnimatorOf("Away").IsResting());
    EXPECT_EQ(engine.Scenes().System<AnimatorRest>().Resting(), 0u);
    EXPECT_NE(Poses(parts), restingAt);
}

} // namespace
} // namespace tolvaris
