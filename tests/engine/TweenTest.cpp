/*
 * Checks easing functions and parsed curves against values worked out by hand, then runs tweens on
 * one scene object for exact spans of time and reads its transform between them. Tasks taken from
 * the tweens tell whether each ran to its end (true) or was replaced, killed or left without its
 * object (false).
 */
#include "MotionFixture.h"
#include "core/Enum.h"
#include "engine/anim/Tweens.h"

namespace tolvaris {
namespace {

TEST(Eases, AreContinuousAndHaveTheirKnownValues) {
    // Neighbouring samples may differ by 0.05 at most, which catches a jump where the pieces of an
    // ease meet.
    for (const auto& [ease, name] : enumerators<Ease>)
        for (float t = 0; t < 1; t += 0.001f)
            ASSERT_NEAR(EvaluateEase(ease, t), EvaluateEase(ease, t + 0.001f), 0.05f) << name << " at " << t;
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::InOutCubic, 0.25f), 0.0625f);
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f), 1.0877f, 1e-4f);
    // The second bounce gives 7.5625 * (0.5 - 1.5 / 2.75)² + 0.75 = 0.765625.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625f, 1e-4f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.15f), 1.35355f, 1e-4f);
}

TEST(Curves, PassThroughTheirKeysWithoutOvershooting) {
    const Curve curve = Curve::Parse("0: 0; 0.1: 1; 2: 1; 3: -4").value();
    EXPECT_EQ(curve.Evaluate(-1), 0);
    // Between two equal keys the curve stays exactly level, although the keys around them rise and
    // fall.
    EXPECT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_EQ(curve.Evaluate(9), -4);
    // With two keys the curve is a straight line: a quarter of the way from 10 to 20 is 12.5.
    EXPECT_FLOAT_EQ(Curve::Parse("1: 10; 3: 20")->Evaluate(1.5f), 12.5f);
    EXPECT_FLOAT_EQ(Curve::Parse("InQuad")->Evaluate(0.5f), 0.25f);
    // Refused are empty text, an unknown ease, two keys at one time, a surplus number and a value
    // that is not finite.
    for (const char* bad : {"", "Wobbly", "0: 0; 0: 1", "0: 1 2", "0: nan"})
        EXPECT_FALSE(Curve::Parse(bad)) << bad;
}

class Tweens : public MotionFixture {
protected:
    float X() const { return object->LocalPosition().x; }
    Tween Slide(float to, float seconds) const { return TweenLocalMoveX(object, to, seconds).SetEase(Ease::Linear); }

    Ref<SceneObject> object = scenes.CreateObject("Thing");
};

TEST_F(Tweens, DelayOnceThenLoopFromTheValueFoundAtTheBeginning) {
    const Task<bool> done = Slide(10, 1).SetDelay(1).SetLoops(2, LoopType::Yoyo).GetTask();
    Run(0.5);
    // Moved during the delay, so the tween must start from 2, not from the 0 it had when made.
    object->SetLocalPosition({2, 0, 0});
    Run(1);
    EXPECT_FLOAT_EQ(X(), 6);
    Run(0.75);
    // At 2.25 seconds the way back is a quarter done, 10 - 8 / 4 = 8; a second delay would have
    // held it at 10.
    EXPECT_FLOAT_EQ(X(), 8);
    EXPECT_FALSE(done.IsCompleted());
    Run(0.75);
    EXPECT_EQ(X(), 2);
    EXPECT_TRUE(done.Result());
}

TEST_F(Tweens, OnlyUnscaledOnesIgnoreTheTimeScale) {
    clock.SetTimeScale(2);
    Slide(8, 1);
    TweenLocalMoveY(object, 8, 1).SetEase(Ease::Linear).SetUnscaled();
    Run(0.25);
    // A quarter second counts double for x, 8 * 0.5 = 4, but not for y, 8 * 0.25 = 2.
    EXPECT_TRUE(IsNear(object->LocalPosition(), {4, 2, 0}));
}

TEST_F(Tweens, ALaterOneTakesOverEvenFromOneThatStillWaits) {
    bool completed = false;
    const Tween running = Slide(100, 1).OnComplete([&] { completed = true; });
    const Tween waiting = Slide(-100, 1).SetDelay(2);
    Run(0.5);
    object->SetLocalPosition(Vec3(0));
    Slide(4, 1);
    Run(0.5);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FALSE(running.GetTask().Result());
    EXPECT_FALSE(waiting.GetTask().Result());
    // Runs past the two seconds after which the waiting tween would have begun, to show that it
    // never does.
    Run(4);
    EXPECT_EQ(X(), 4);
    EXPECT_FALSE(completed);
}

TEST_F(Tweens, DestroyingTheObjectResumesAwaitersAlsoFromInsideAStep) {
    const Task<> other = TweenScale(object, 2, 5);
    // The callback destroys the object while the tweens are being stepped, so one frame must end
    // both, long before their five seconds.
    const Task<> destroyer = TweenFloat(object, 0, 1, 5, [&](float) { object->Destroy(); });
    Run(frame);
    EXPECT_TRUE(other.IsCompleted() && destroyer.IsCompleted());
    EXPECT_FALSE(Slide(1, 1).GetTask().Result());
}

TEST_F(Tweens, ASequencePlaysItsPartsInTurnEveryRound) {
    int calls = 0;
    const Tween sequence = TweenSequence(object)
                               .Append(Slide(4, 1))
                               .Join(TweenScale(object, 3, 0.5f))
                               .AppendCallback([&] { ++calls; })
                               .AppendInterval(1)
                               .Append(Slide(12, 1))
                               .SetLoops(2);
    // A round lasts three seconds: slide, pause, slide. The second starts again from x = 0 rather
    // than from 12, so both rounds read the same halfway values.
    for (int round = 0; round < 2; ++round) {
        Run(0.5);
        EXPECT_FLOAT_EQ(X(), 2);
        EXPECT_EQ(object->LocalScale(), Vec3(3));
        EXPECT_EQ(calls, round);
        Run(2);
        EXPECT_FLOAT_EQ(X(), 8);
        Run(0.5);
    }
    EXPECT_EQ(X(), 12);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(sequence.GetTask().Result());
}

TEST_F(Tweens, RotationsGoTheShortWayOrThroughEveryDegree) {
    // From 10 to -370 the short way is -20 degrees, halfway at 0; every degree is -380, halfway at
    // -180, the same angle as 180.
    for (const auto& [turn, halfway] : {std::pair(Turn::ShortestWay, 0.0f), std::pair(Turn::EveryDegree, 180.0f)}) {
        object->SetLocalEulerAngles({0, 0, 10});
        TweenLocalRotate(object, {0, 0, -370}, 1, turn).SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_NEAR(DeltaAngle(object->LocalEulerAngles().z, halfway), 0, 0.1f);
    }
}

TEST_F(Tweens, ShakesLeaveNoTraceWhenStackedKilledOrMixedWithAMove) {
    ShakePosition(object, 1, {.strength = 3});
    Slide(5, 0.5f);
    Run(0.25);
    EXPECT_NE(object->LocalPosition().z, 0);
    ShakePosition(object, 1, {.strength = 3});
    const Tween punch = PunchScale(object, Vec3(1), 1);
    ShakeRotation(object, 1, {.strength = 30});
    Run(0.125);
    EXPECT_NE(object->LocalScale(), Vec3(1));
    // Taken before the kill, so that it shows an awaiter already waiting being told false.
    const Task<bool> punched = punch.GetTask();
    punch.Kill();
    EXPECT_FALSE(punched.Result());
    // Outlasts both shakes and the rotation; their offsets must cancel exactly, leaving only what
    // the move set.
    Run(1);
    EXPECT_EQ(object->LocalPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(object->LocalScale(), Vec3(1));
    EXPECT_TRUE(IsNear(object->Forward(), Axis::forward));
}

} // namespace
} // namespace tolvaris
