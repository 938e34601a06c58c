#include "game/world/objects/WorldObjectMovement.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/WorldComponents.h"
#include "game/world/objects/WorldObjectSight.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

/// Tells its movement each frame to stroll, as a world object's view does.
class Stroller final : public Component {
public:
    Vec3 home{0};
    Vec3 direction{0.4f, 0, -0.3f};
    bool mayMove = true;
    /// Strolls every frame in full, as though it never stood still: telling the model anew about its walk makes the
    /// movement forget its rest, and with no model that is all it does.
    bool everyFrame = false;

private:
    void OnUpdate() override {
        auto* const movement = Object().GetComponent<WorldObjectMovement>();
        if (everyFrame)
            movement->SetAnimationBool("Walk", false);
        movement->Wander(home, direction, mayMove);
    }
};

/// A mob that stands still is spared its frames; whatever would have moved or turned it must still do so.
class Strolling : public testing::Test {
protected:
    Strolling() {
        RegisterWorldComponents(scenes.Registry());
        scenes.Registry().Add<Stroller>();
        engine.GetResources().Add("scenes/Test.xml", R"(<Scene>
            <Template name="Mob"><Object>
              <WorldObjectMovement agent="@." visualRoot="@Visual" minMoveSpeed="1.1" maxMoveSpeed="3.5"
                                   moveSpeed="1" catchUpDistance="3" moveDistance="4.5"/>
              <NavAgent/><Stroller/><Object name="Visual"/></Object></Template>
            <Use name="A" template="@Mob"/><Use name="B" template="@Mob"/>
            <Camera name="Eye" fieldOfView="46" position="0 5 30"/></Scene>)");
        scenes.Load("Test");
        mob = scenes.FindAll<Stroller>().front();
        twin = scenes.FindAll<Stroller>().back();
    }

    SceneObject& Visual() const { return *mob->Object().Children().front(); }
    /// Runs frames until the mob has stood still, turned to where it walked, for a while.
    void Settle() {
        for (int frame = 0; frame < 300; ++frame)
            engine.RunFrame();
    }

    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    Ref<Stroller> mob, twin;
};

TEST_F(Strolling, AMobAtRestStillAnswersWhatWouldMoveOrTurnIt) {
    Settle();
    const Vec3 target = mob->home + mob->direction * 4.5f;
    EXPECT_EQ(mob->Object().Position(), target);
    const Quat facing = Visual().LocalRotation();

    // Its direction changes: it walks to the new target.
    mob->direction = {-0.2f, 0, 0.1f};
    Settle();
    EXPECT_EQ(mob->Object().Position(), mob->home + mob->direction * 4.5f);
    EXPECT_NE(Visual().LocalRotation(), facing);

    // Something puts it elsewhere: it walks back.
    mob->Object().SetPosition({10, 0, 10});
    engine.RunFrame();
    EXPECT_NE(mob->Object().Position(), Vec3(10, 0, 10));
    Settle();
    EXPECT_EQ(mob->Object().Position(), mob->home + mob->direction * 4.5f);

    // Something turns its model: it turns back to where it looks.
    const Quat settled = Visual().LocalRotation();
    Visual().SetLocalRotation(Quat{1, 0, 0, 0});
    engine.RunFrame();
    EXPECT_NE(Visual().LocalRotation(), Quat(1, 0, 0, 0));
    Settle();
    EXPECT_NEAR(std::abs(glm::dot(Visual().LocalRotation(), settled)), 1, 1e-6f);

    // Its home moves: so does it.
    mob->home = {3, 0, 3};
    Settle();
    EXPECT_EQ(mob->Object().Position(), mob->home + mob->direction * 4.5f);
}

TEST_F(Strolling, AMobSparedItsFramesStandsAndFacesWhereOneStrollingEveryFrameDoes) {
    twin->everyFrame = true;
    // Each step holds for so many frames: long enough for both to arrive and stand, or cut short while walking. Some
    // end a walk so short that the mob still turns after it stands, and some begin with its model turned away.
    struct Step {
        int frames;
        Vec3 home, direction;
        bool mayMove;
        bool turnedAway = false;
    };
    const Step steps[] = {
        {200, {0, 0, 0}, {0.4f, 0, -0.3f}, true},           {40, {0, 0, 0}, {-0.2f, 0, 0.1f}, true},
        {200, {0, 0, 0}, {-0.2f, 0, 0.1f}, false},          {200, {0, 0, 0}, {-0.2f, 0, 0.1f}, true},
        {200, {3, 0, -2}, {-0.2f, 0, 0.1f}, true},          {200, {3, 0, -2}, {0.0f, 0, 0.0f}, true},
        {200, {3, 0, -2}, {0.45f, 0, 0.45f}, true},         {200, {3, 0, -2}, {0.395f, 0, 0.505f}, true},
        {200, {3, 0, -2}, {0.395f, 0, 0.505f}, true, true}, {200, {3, 0, -2}, {0.395f, 0, 0.505f}, false, true},
    };
    for (std::size_t step = 0; step < std::size(steps); ++step)
        for (int frame = 0; frame < steps[step].frames; ++frame) {
            for (Stroller* each : {mob.Get(), twin.Get()}) {
                each->home = steps[step].home;
                each->direction = steps[step].direction;
                each->mayMove = steps[step].mayMove;
                if (steps[step].turnedAway && frame == 0)
                    each->Object().Children().front()->SetLocalRotation(Quat{1, 0, 0, 0});
            }
            engine.RunFrame();
            ASSERT_EQ(mob->Object().Position(), twin->Object().Position()) << "step " << step << ", frame " << frame;
            ASSERT_EQ(Visual().LocalRotation(), twin->Object().Children().front()->LocalRotation())
                << "step " << step << ", frame " << frame;
        }
}

TEST_F(Strolling, AMobThatMayNotMoveStaysPutUntilItMay) {
    mob->mayMove = false;
    Settle();
    EXPECT_EQ(mob->Object().Position(), Vec3(0));
    mob->mayMove = true;
    Settle();
    EXPECT_EQ(mob->Object().Position(), mob->home + mob->direction * 4.5f);
}

TEST_F(Strolling, AMobWalkingOutOfSightIsPutWhereItWalkedOnceItMayBeSeenOrMeetTheHero) {
    auto sight = std::make_shared<WorldObjectSight>();
    auto& movement = *mob->Object().GetComponent<WorldObjectMovement>();
    movement.SetSight(sight, 3, 1);
    movement.SetMayHold(true);
    SceneObject& eye = *scenes.FindObject("Eye");
    const Camera& camera = eye.RequireComponent<Camera>();
    const auto lookAway = [&] { eye.SetRotation(LookRotation(Axis::forward)); };
    const auto lookAtThem = [&] { eye.SetRotation(LookRotation(Normalized(-eye.Position()))); };
    // Both set off from home, as far as they go in a few frames; the camera looks away from them, or at them.
    const auto walk = [&](const std::function<void()>& look, std::optional<Vec3> hero, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            look();
            sight->Look(&camera, hero);
            engine.RunFrame();
        }
    };
    const auto expectAlike = [&](std::string_view when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(movement.Position(), twin->Object().Position());
        EXPECT_EQ(movement.Turn(), twin->Object().Children().front()->LocalRotation());
        if (!movement.IsHolding()) {
            EXPECT_EQ(mob->Object().Position(), twin->Object().Position());
            EXPECT_EQ(Visual().LocalRotation(), twin->Object().Children().front()->LocalRotation());
        }
    };
    const struct {
        const char* what;
        std::function<void()> between;
        bool looksAtThem;
        std::optional<Vec3> hero;
        bool held;
    } cases[] = {
        {"out of sight", {}, false, std::nullopt, true},
        {"out of sight, the hero far", {}, false, Vec3(0, 0, 40), true},
        {"the hero near", {}, false, Vec3(5, 0, 5), false},
        {"looked at", {}, true, std::nullopt, false},
        // Turned round after the mobs have walked in the frame, as a camera that follows a hero put elsewhere is.
        {"the camera turning to them within the frame", [&] { lookAtThem(); }, false, std::nullopt, false},
    };
    for (const auto& [what, between, looksAtThem, hero, held] : cases) {
        SCOPED_TRACE(what);
        for (Stroller* each : {mob.Get(), twin.Get()}) {
            each->Object().SetPosition(each->home);
            each->Object().Children().front()->SetLocalRotation(Quat(1, 0, 0, 0));
        }
        movement.LetGo();
        walk(looksAtThem ? std::function<void()>(lookAtThem) : lookAway, hero, 5);
        if (between) {
            between();
            sight->LetGoInSight(&camera);
        }
        EXPECT_EQ(movement.IsHolding(), held);
        EXPECT_EQ(sight->HeldCount(), held ? 1u : 0u);
        expectAlike("after walking");
        if (held) {
            EXPECT_EQ(mob->Object().Position(), mob->home) << "left behind";
            EXPECT_NE(movement.Position(), mob->home);
        }
        // Walking on until they stand, whatever it saw, they come to rest in the same place, put there.
        walk(lookAway, hero, 400);
        EXPECT_FALSE(movement.IsHolding());
        expectAlike("at rest");
    }
}

} // namespace
} // namespace tolvaris
