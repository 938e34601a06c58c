#include "game/world/objects/WorldObjectMovement.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/world/WorldComponents.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

/// Tells its movement each frame to stroll, as a world object's view does.
class Stroller final : public Component {
public:
    Vec3 home{0};
    Vec3 direction{0.4f, 0, -0.3f};
    bool mayMove = true;

private:
    void OnUpdate() override { Object().GetComponent<WorldObjectMovement>()->Wander(home, direction, mayMove); }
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
            <Use name="A" template="@Mob"/></Scene>)");
        scenes.Load("Test");
        mob = scenes.Find<Stroller>();
    }

    SceneObject& Visual() const { return *mob->Object().Children().front(); }
    /// Runs frames until the mob has stood still, turned to where it walked, for a while.
    void Settle() {
        for (int frame = 0; frame < 300; ++frame)
            engine.RunFrame();
    }

    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    SceneManager& scenes = engine.Scenes();
    Ref<Stroller> mob;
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

TEST_F(Strolling, AMobThatMayNotMoveStaysPutUntilItMay) {
    mob->mayMove = false;
    Settle();
    EXPECT_EQ(mob->Object().Position(), Vec3(0));
    mob->mayMove = true;
    Settle();
    EXPECT_EQ(mob->Object().Position(), mob->home + mob->direction * 4.5f);
}

} // namespace
} // namespace tolvaris
