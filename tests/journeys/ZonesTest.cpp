/*
 * Checks the shipped zones by walking them in a headless engine with a virtual clock. The fixture
 * loads the starter world once per test, and Enter swaps in one zone and puts a walking agent at
 * its portal. The tests then search paths over the navigation mesh, push the agent against an
 * obstacle, or move bodies through a trigger and look at which objects are active.
 */
#include "domain/Blueprints.h"
#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Assets.h"
#include "game/app/GameComponents.h"
#include "game/state/movement/DomainVector3Extensions.h"
#include "game/world/zones/ZoneController.h"
#include "sandbox/StarterWorld.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

class Zones : public testing::Test {
protected:
    Zones() { RegisterGameComponents(scenes.Registry()); }

    /// Loads a zone, and answers an agent that stands at its portal.
    NavAgent& Enter(std::int64_t zoneId) {
        // Entering several zones in one test needs this, or objects and meshes of the previous
        // zone would still be there for later searches.
        scenes.UnloadAll();
        scenes.Load(fmt::format("Zone_{}", zoneId))->Find<ZoneController>(Inactive::Include)->Show();
        auto& agent = scenes.CreateObject("Walker")->AddComponent<NavAgent>();
        for (const auto& portal : world.portals)
            if (portal->zoneId == zoneId)
                EXPECT_TRUE(agent.Warp(ToKorvexVector(portal->position)));
        return agent;
    }

    // Declared before the scene manager reference, which is bound to this engine while the members
    // are built in order.
    Engine engine{
        {.platform = {.graphics = GraphicsMode::None}, .virtualClock = DateTime::UnixEpoch(), .drawEveryFrame = false}};
    SceneManager& scenes = engine.Scenes();
    BlueprintCollection world = sandbox::LoadStarterWorld();
};

TEST_F(Zones, EveryPlacedObjectCanBeWalkedUpTo) {
    constexpr float withinReach = 4;
    for (const auto& zone : world.zones) {
        const Vec3 start = Enter(zone->id).Object().Position();
        const auto from = scenes.System<Navigation>().FindNearest(start, Vec3(1)).value();
        const NavMeshData& mesh = *from.mesh.lock()->data;
        for (const auto& placed : world.worldObjectInstances) {
            if (placed->zoneId != zone->id)
                continue;
            const Vec3 goal = ToKorvexVector(placed->position);
            // A goal without mesh in reach falls back to the starting point, so the path ends
            // where it began and the distance check below fails, unless the goal is within 4 of
            // the portal anyway.
            const auto path = mesh.FindPath(from.point, mesh.FindNearest(goal, Vec3(withinReach)).value_or(from.point));
            EXPECT_LT(glm::distance(path.empty() ? start : path.back(), goal), withinReach)
                << "at " << goal.x << ", " << goal.z << " of zone " << zone->id.value;
        }
    }
}

TEST_F(Zones, TheBarricadeClosesThePassFromWallToWall) {
    NavAgent& agent = Enter(1);
    const Ref<SceneObject> barricade = scenes.Instantiate(scenes.GetAssets().LoadTemplate("models/objects/Barricade"));
    barricade->SetPosition({0, 0, 34});
    const auto walkNorth = [&](float drift) {
        agent.Warp({0, 0, 30});
        // Unhindered, 100 steps of 0.2 would lead from z 30 to z 50, well past the barricade at
        // 34. A drift of 0.2 also pushes the agent sideways, so it would find a gap beside either
        // wall.
        for (int step = 0; step < 100; ++step)
            agent.Move({drift, 0, 0.2f});
        return agent.Object().Position().z;
    };
    for (const float drift : {-0.2f, 0.0f, 0.2f})
        EXPECT_LT(walkNorth(drift), 34) << drift;
    barricade->FindChild("Standing")->SetActive(false);
    EXPECT_GT(walkNorth(0), 40);
}

TEST_F(Zones, ARoofLiftsForThePlayerAlone) {
    engine.GetResources().Add("scenes/Hut.xml", R"(<Scene>
      <Object name="Hut">
        <BoxCollider isTrigger="true" size="4 4 4"/>
        <WorldSceneObjectToggle trigger="@." objectsToShow="@Inside" objectsToHide="@Roof"/>
        <Object name="Inside" active="false"/>
        <Object name="Roof"/>
      </Object>
      <Object name="Mob" position="9 0 0"><BoxCollider isBody="true"/></Object>
      <Object name="Hero" position="9 0 0" tag="Player"><BoxCollider isBody="true"/></Object>
    </Scene>)");
    scenes.Load("Hut");
    const auto shownAfterMoving = [&](std::string_view who, float x) {
        scenes.FindObject(who)->SetPosition({x, 0, 0});
        // The move alone changes only the position; the frame lets the engine notice the overlap
        // and the toggle react. The trigger reaches 2 units from the origin, so x 0 is inside and
        // x 9 outside.
        engine.RunFrame();
        return fmt::format("{}{}", scenes.FindObject("Inside") ? "Inside" : "",
                           scenes.FindObject("Roof") ? "Roof" : "");
    };
    EXPECT_EQ(shownAfterMoving("Mob", 0), "Roof");
    EXPECT_EQ(shownAfterMoving("Hero", 0), "Inside");
    // The mob still stands in the hut here, so the roof must return although a body without the
    // player tag remains inside.
    EXPECT_EQ(shownAfterMoving("Hero", 9), "Roof");
}

} // namespace
} // namespace tolvaris
