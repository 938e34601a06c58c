/*
 * Tests ray casts, triggers, baked navigation meshes, agents and obstacles in small scenes loaded
 * from xml. Most tests use one fixed yard, whose measures give the expected numbers, and a walker
 * in it; its agent needs the mesh from Bake before it can be moved or sent anywhere. One test
 * instead strews random boxes and compares Physics with a plain loop over a list of enabled
 * colliders, which the fixture keeps in step with its changes. Warp and Move act at once, while
 * walking to a destination and trigger reports take frames from Run.
 */
#include "MotionFixture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/Physics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <random>

namespace tolvaris {
namespace {

/// A floor 40 across with a house in its middle and a ramp that climbs eastward in its north.
class Yard : public MotionFixture {
protected:
    Yard() {
        InstallNavigation(scenes);
        // The floor's top is at y 0, and the house fills x and z from -4 to 4 up to y 4. The
        // ramp's top passes through its object's origin, so at x 5 it is 5 * tan(20 degrees) =
        // 1.82 high. The gate stands diagonally across (10, 0, 0).
        yard = Make(R"(<Object layer="7">
            <Object name="Floor"><BoxCollider size="40 1 40" center="0 -0.5 0"/></Object>
            <Object name="House" layer="3"><BoxCollider size="8 4 8" center="0 2 0" walkable="false"/></Object>
            <Object position="0 0 15" rotation="0 0 20"><BoxCollider size="20 0.2 6" center="5 -0.1 0"/></Object>
            <Object name="Gate" position="10 0 0" rotation="0 45 0"><BoxCollider size="6 3 0.2" isTrigger="true"/></Object>
          </Object>)");
        walker = Make(R"(<Object position="-10 0 0"><NavAgent speed="5"/><BoxCollider isBody="true"/></Object>)");
    }

    NavAgent& Agent() const { return walker->RequireComponent<NavAgent>(); }
    // The yard becomes the owner of the mesh. The handle does not keep the mesh alive: it expires
    // once the data is removed.
    NavMeshHandle Bake() { return scenes.System<Navigation>().AddData(BuildNavMesh(CollectNavGeometry(*yard)), yard); }

    Ref<SceneObject> yard;
    Ref<SceneObject> walker;
};

TEST_F(Yard, RaysHitTheNearestSolidOfTheirLayersWithinTheirLength) {
    const Physics& physics = scenes.System<Physics>();
    // The direction is two long, yet distances are in world units: the roof is 50 - 4 = 46 below
    // the origin, so a limit of 45 misses it.
    const Ray down{{0, 50, 0}, {0, -2, 0}};
    EXPECT_EQ(physics.Raycast(down).value().collider->Name(), "House");
    // The floor names no layer of its own, and is found under the yard's 7.
    const RaycastHit ground = physics.Raycast(down, Physics::unlimited, LayerMask::Of(7)).value();
    EXPECT_TRUE(IsNear(ground.point, Vec3(0)));
    EXPECT_TRUE(IsNear(ground.normal, Axis::up));
    EXPECT_FALSE(physics.Raycast(down, 45));
    // This ray also goes through the gate, which is a trigger and so must not be hit.
    EXPECT_EQ(physics.Raycast({{10, 50, 0}, -Axis::up}).value().collider->Name(), "Floor");
    // Only the house is an obstacle: a ray past it meets none, and nor does one through the walker's body.
    const auto obstacle = [&](const Ray& ray) {
        return physics.Raycast(ray, Physics::unlimited, LayerMask::All(), Physics::Solids::Obstacles);
    };
    EXPECT_EQ(obstacle(down).value().collider->Name(), "House");
    EXPECT_FALSE(obstacle({{10, 50, 0}, -Axis::up}));
    EXPECT_FALSE(obstacle({{-10, 0.25f, -5}, Axis::forward}));
    EXPECT_TRUE(physics.Raycast({{-10, 0.25f, -5}, Axis::forward}));

    // Rays see a move without a frame in between: the roof is now at 7, and 50 - 7 = 43.
    yard->SetLocalPosition({0, 3, 0});
    EXPECT_NEAR(physics.Raycast(down).value().distance, 43, 1e-3f);
    yard->SetActive(false);
    EXPECT_FALSE(physics.Raycast(down));
}

/// Boxes strewn at random, some under groups that move, some on top of each other, some too large for a grid or far
/// outside it; and the plain walk through every enabled solid in the order they were enabled, which the rays of
/// Physics must answer exactly as.
class StrewnBoxes : public MotionFixture {
protected:
    StrewnBoxes() { InstallNavigation(scenes); }

    struct Box {
        Ref<SceneObject> object;
        Ref<BoxCollider> collider;
    };

    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    Vec3 Place(float reach) { return {Between(-reach, reach), Between(-2, 6), Between(-reach, reach)}; }
    SceneObject& Group(int index) const { return *groups[static_cast<std::size_t>(index)]; }
    template <class T>
    T& AnyOf(std::vector<T>& list) {
        return list[static_cast<std::size_t>(Below(static_cast<int>(list.size())))];
    }

    /// The xml of a box somewhere in the town, now and then far away or huge.
    std::string RandomBox() {
        const int kind = Below(20);
        // Centres run from -38 to 38 in steps of 4 and the boxes are 4 wide, so neighbours have
        // sides in one plane and a ray can meet two at one distance.
        if (kind == 2) {
            // Upright, with its sides on round numbers.
            return fmt::format(R"(<Object layer="{}" position="{} 0 {}"><BoxCollider size="4 {} 4"/></Object>)",
                               Below(4), Below(20) * 4 - 38, Below(20) * 4 - 38, Below(4) + 1);
        }
        // Kind 0 lies far out and kind 1 is huge, each about one box in twenty.
        const Vec3 position = kind == 0 ? Place(900) : Place(40);
        const Vec3 size = kind == 1 ? Vec3(Between(60, 120), 1, Between(60, 120))
                                    : Vec3(Between(0.1f, 6), Between(0.1f, 4), Between(0.1f, 9));
        const Vec3 angles = Below(2) == 0 ? Vec3(0, Between(0, 360), 0) : Vec3(Between(0, 360), Between(0, 360), 0);
        return fmt::format(R"(<Object layer="{}" position="{} {} {}" rotation="{} {} {}">)"
                           R"(<BoxCollider size="{} {} {}" center="{} 0 0" walkable="{}"/></Object>)",
                           Below(4), position.x, position.y, position.z, angles.x, angles.y, angles.z, size.x, size.y,
                           size.z, Between(-1, 1), Below(2) == 0 ? "true" : "false");
    }

    void Add(const std::string& xml, SceneObject* parent) {
        const std::string path = "box" + std::to_string(made++);
        resources.Add(path + ".xml", xml);
        const Ref<SceneObject> object = scenes.Instantiate(scenes.GetAssets().LoadTemplate(path), parent);
        boxes.push_back({object, &object->RequireComponent<BoxCollider>()});
        // The walk depends on this order, so whatever enables a collider must also append it here.
        enabled.push_back(boxes.back().collider.Get());
    }

    void Strew(int count) {
        // Boxes start under groups 0 and 1 or under none; Stir moves some of them to groups 2 and
        // 3.
        for (int i = 0; i < 4; ++i)
            groups.push_back(scenes.CreateObject("Group"));
        std::vector<std::pair<std::string, SceneObject*>> strewn;
        for (int i = 0; i < count; ++i) {
            // Some lie exactly where an earlier one of the same group does, so that rays meet both at one distance.
            if (!strewn.empty() && Below(6) == 0)
                strewn.push_back(AnyOf(strewn));
            else
                strewn.emplace_back(RandomBox(), Below(3) == 0 ? &Group(Below(2)) : nullptr);
            Add(strewn.back().first, strewn.back().second);
        }
    }

    /// Moves, turns, resizes, switches off and on and destroys some of them.
    void Stir() {
        Group(Below(4)).SetLocalPosition(Place(10));
        Group(Below(4)).SetLocalRotation(Quat(glm::radians(Vec3(0, Between(0, 360), 0))));
        for (int i = 0; i < 20; ++i) {
            const Box& box = AnyOf(boxes);
            BoxCollider* const collider = box.collider.Get();
            // The list keeps destroyed boxes, and the collider pointer taken above must not be
            // used for them.
            if (box.object->IsDestroyed())
                continue;
            switch (Below(6)) {
            case 0: box.object->SetLocalPosition(Place(40)); break;
            case 1: collider->SetSize({Between(0.1f, 8), Between(0.1f, 4), Between(0.1f, 8)}); break;
            case 2: collider->SetCenter({0, Between(-2, 2), 0}); break;
            case 3:
                // Switched on again, it comes last.
                std::erase(enabled, collider);
                collider->SetEnabled(false);
                if (Below(2) == 0) {
                    collider->SetEnabled(true);
                    enabled.push_back(collider);
                }
                break;
            case 4:
                if (!collider->IsEnabled()) {
                    collider->SetEnabled(true);
                    enabled.push_back(collider);
                }
                break;
            default:
                box.object->SetParent(&Group(2 + Below(2)));
                if (Below(2) == 0) {
                    // The raw pointer has to leave the list before its object is destroyed, or the
                    // next walk would follow it.
                    std::erase(enabled, collider);
                    box.object->Destroy();
                }
            }
        }
    }

    // The reference answer: tries each enabled collider in turn and shortens the allowed distance
    // at each hit, so the last one accepted is the nearest.
    std::optional<RaycastHit> ThroughEverySolid(const Ray& ray, float maxDistance, LayerMask layers,
                                                Physics::Solids which) const {
        const Vec3 direction = Normalized(ray.direction);
        std::optional<RaycastHit> nearest;
        for (BoxCollider* const collider : enabled) {
            if (!layers.Contains(collider->Object().Layer()) ||
                (which == Physics::Solids::Obstacles && collider->IsWalkable()))
                continue;
            if (const auto hit = collider->Surface().Raycast(ray.origin, direction, maxDistance)) {
                // At an equal distance the winner depends on whether Surface().Raycast accepts a
                // hit right at its limit, which is why the order of the list matters.
                maxDistance = hit->distance;
                // Turned against the ray, so a hit from inside a box also has a normal that faces
                // the origin.
                const Vec3 normal = glm::normalize(glm::dot(hit->normal, direction) > 0 ? -hit->normal : hit->normal);
                nearest = {ray.origin + direction * hit->distance, normal, hit->distance, collider};
            }
        }
        return nearest;
    }

    /// Rays from all over and toward the boxes, along the axes and not, long and short, through some layers.
    void ExpectSameHits(int rays) {
        int hits = 0;
        for (int i = 0; i < rays; ++i) {
            Vec3 origin = Below(10) == 0 ? Place(700) : Place(50);
            Vec3 direction{Between(-1, 1), Between(-1, 1), Between(-1, 1)};
            if (const int aim = Below(5); aim == 4 && !enabled.empty()) {
                // Past a corner of a box, by less than the rounding that a surface lets through at its seams.
                const BoxCollider& box = *AnyOf(enabled);
                const Vec3 side{Below(2) - 0.5f, Below(2) - 0.5f, Below(2) - 0.5f};
                const Vec3 corner = box.Object().TransformPoint(box.Center() + side * box.Size()) +
                                    Vec3(Between(-3e-5f, 3e-5f), Between(-3e-5f, 3e-5f), Between(-3e-5f, 3e-5f));
                direction = Vec3(0);
                // Index 0 or 2, so the ray runs level along x or z, and starts 1 to 30 before the
                // corner.
                direction[Below(2) * 2] = Below(2) == 0 ? -1.0f : 1.0f;
                origin = corner - direction * Between(1, 30);
            } else if (aim == 0 && !enabled.empty()) {
                direction = AnyOf(enabled)->Object().Position() - origin;
            } else if (aim == 1) {
                // A component of 0 is a case of its own for any test that divides by the
                // direction.
                direction[Below(3)] = 0;
            } else if (aim == 2) {
                direction = Vec3(0);
                direction[Below(3)] = Below(2) == 0 ? -1.0f : 3.0f;
            }
            const float length = Below(3) == 0 ? Physics::unlimited : Between(0, 80);
            const LayerMask layers =
                Below(2) == 0 ? LayerMask::All() : LayerMask::Of(Below(4)) | LayerMask::Of(Below(4));
            const auto which = Below(2) == 0 ? Physics::Solids::All : Physics::Solids::Obstacles;

            const auto expected = ThroughEverySolid({origin, direction}, length, layers, which);
            const auto actual = scenes.System<Physics>().Raycast({origin, direction}, length, layers, which);
            ASSERT_EQ(actual.has_value(), expected.has_value()) << "ray " << i;
            if (!expected)
                continue;
            ++hits;
            // There is no tolerance here, so Physics has to arrive at the same floats as
            // ThroughEverySolid, down to the rounding.
            EXPECT_EQ(actual->collider, expected->collider) << "ray " << i;
            EXPECT_EQ(actual->distance, expected->distance) << "ray " << i;
            EXPECT_EQ(actual->point, expected->point) << "ray " << i;
            EXPECT_EQ(actual->normal, expected->normal) << "ray " << i;
        }
        // Enough of them hit something for the comparison to say much.
        EXPECT_GT(hits, rays / 4);
    }

    std::mt19937 random;
    std::vector<Ref<SceneObject>> groups;
    std::vector<Box> boxes;
    /// In the order they were enabled.
    std::vector<BoxCollider*> enabled;
};

TEST_F(StrewnBoxes, RaysHitWhatAWalkThroughEverySolidInOrderHits) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        // The objects are destroyed before the lists are cleared, since the lists hold the
        // references that reach them. Some boxes were already destroyed by Stir.
        for (const Box& box : boxes)
            box.object->Destroy();
        for (const Ref<SceneObject>& group : groups)
            group->Destroy();
        boxes.clear();
        // Group finds groups by index from 0, so the old ones must be gone before Strew adds four
        // new ones.
        groups.clear();
        enabled.clear();

        Strew(160);
        ExpectSameHits(400);
        for (int round = 0; round < 3; ++round) {
            Stir();
            ExpectSameHits(400);
        }
    }
}

TEST_F(Yard, ATurnedTriggerReportsEachEntryAndExitOnce) {
    BoxCollider& gate = yard->FindChild("Gate")->RequireComponent<BoxCollider>();
    std::string trail;
    Subscriptions listening;
    listening +=
        gate.entered.Subscribe([&](const BoxCollider& body) { trail += &body.Object() == walker ? "in " : "?"; });
    listening += gate.exited.Subscribe([&] { trail += "out "; });
    // The first place is within the gate's upright bounds, but beside the gate.
    for (const Vec3& place :
         {Vec3(11.5f, 0, 1.5f), Vec3(11.5f, 0, -1.5f), Vec3(10, 0, 0), Vec3(10, 5, 0), Vec3(10, 0, 0)}) {
        // The gate runs from about (7.9, 2.1) to (12.1, -2.1) in x and z, so (11.5, -1.5) is on it
        // and (11.5, 1.5) is 2.1 away from it. The single frame is what brings the reports.
        walker->SetPosition(place);
        Run(frame);
        trail += ". ";
    }
    // Destroyed while inside, the body still has to be reported as leaving.
    walker->Destroy();
    Run(frame);
    EXPECT_EQ(trail, ". in . . out . in . out ");
}

TEST_F(Yard, AnAgentWaitsForAMeshAndOutlivesIt) {
    // Without a mesh Warp answers false but still puts the walker there, while Move leaves it
    // where it is.
    EXPECT_FALSE(Agent().Warp({-12, 0, 1}));
    EXPECT_FALSE(Agent().SetDestination({10, 0, 0}));
    Agent().Move({1, 0, 0});
    EXPECT_EQ(walker->Position(), Vec3(-12, 0, 1));

    const NavMeshHandle mesh = Bake();
    // The agent is on the new mesh without a warp or a frame in between.
    EXPECT_EQ(Agent().NavMeshOwner(), yard);
    Agent().SetEnabled(false);
    EXPECT_FALSE(Agent().IsOnNavMesh());
    Agent().SetEnabled(true);
    EXPECT_TRUE(Agent().SetDestination({10, 0, 0}));

    // The agent has a destination on this mesh, yet must neither keep it alive nor walk on once it
    // is gone.
    scenes.System<Navigation>().RemoveData(mesh);
    Run(1);
    EXPECT_TRUE(mesh.expired());
    EXPECT_FALSE(Agent().IsOnNavMesh());
    EXPECT_EQ(walker->Position(), Vec3(-12, 0, 1));
}

TEST_F(Yard, AbsurdNumbersNeverReachTheMesh) {
    EXPECT_THROW(BuildNavMesh(CollectNavGeometry(*yard), {.agentHeight = 1e30f}), Error);
    EXPECT_THROW(BuildNavMesh(CollectNavGeometry(*yard), {.minRegionArea = -1e30f}), Error);
    // This mesh serves both rounds, since each Bake inside the loop has to throw.
    Bake();
    for (const float absurd : {1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        ASSERT_TRUE(Agent().Warp({-10, 0, 0}));
        Agent().Move({0, 0, absurd});
        EXPECT_TRUE(IsNear(walker->Position(), {-10, 0, 0}, 0.05f));
        EXPECT_FALSE(Agent().SetDestination({0, 0, absurd}));

        // The house is now out of reach, so the ray that used to meet its roof finds the floor,
        // while baking a yard that contains it is an error.
        yard->FindChild("House")->SetPosition({0, absurd, 0});
        EXPECT_EQ(scenes.System<Physics>().Raycast({{0, 50, 0}, -Axis::up}).value().collider->Name(), "Floor");
        EXPECT_THROW(Bake(), Error);
    }
}

TEST_F(Yard, AnAgentSlidesAlongWallsAndClimbsRamps) {
    Bake();
    // Unhindered, 100 steps would end at (0, 2). The wall at x -4 holds x back near -4.5, and the
    // rest of each step still carries the walker along z.
    for (int step = 0; step < 100; ++step)
        Agent().Move({0.1f, 0, 0.02f});
    EXPECT_NEAR(walker->Position().x, -4.5f, 0.5f);
    EXPECT_GT(walker->Position().z, 1.5f);
    EXPECT_NEAR(walker->Position().y, 0, 0.03f);

    // The warp is told a place 1 above the floor and finds the mesh below. Ten units east lead to
    // x 5, where the ramp is 1.82 high.
    EXPECT_TRUE(Agent().Warp({-5, 1, 15}));
    for (int step = 0; step < 100; ++step)
        Agent().Move({0.1f, 0, 0});
    EXPECT_TRUE(IsNear(walker->Position(), {5, 5 * std::tan(glm::radians(20.0f)), 15}, 0.25f));
}

TEST_F(Yard, AnObstacleStopsEvenALongStepUntilItIsSwitchedOff) {
    Bake();
    const Ref<SceneObject> gate =
        Make(R"(<Object position="-12 0 0" rotation="0 90 0"><NavObstacle size="6 1"/></Object>)");
    // Turned by 90 degrees, the obstacle fills x from -12.5 to -11.5 and z from -3 to 3. The step
    // would end beyond it at x -15, so a look at the end alone would miss it; the walker halts at
    // the near side instead.
    Agent().Move({-5, 0, 1});
    EXPECT_TRUE(IsNear(walker->Position(), {-11.5f, 0, 1}, 0.05f));
    gate->SetActive(false);
    Agent().Move({-2, 0, 0});
    EXPECT_NEAR(walker->Position().x, -13.5f, 0.05f);
}

TEST_F(Yard, AStepThatAnObstacleIsPassedOverForNeverMeetsIt) {
    // Obstacles in many poses, and steps all around them: wherever the quick look from above passes one over, the
    // whole test would have left the step alone too.
    constexpr std::string_view poses[] = {
        R"(<Object position="3 0 -2"><NavObstacle size="4 1"/></Object>)",
        R"(<Object position="-2 1 4" rotation="0 37 0" scale="1.5 2 0.5"><NavObstacle size="3 2"/></Object>)",
        R"(<Object position="1 0 1" rotation="0 -120 0" scale="2"><Object position="1 0 2" rotation="0 30 0"
             scale="0.5 1 3"><NavObstacle size="2 2"/></Object></Object>)",
        R"(<Object position="0 0 0" rotation="25 10 0"><NavObstacle size="3 3"/></Object>)",
        R"(<Object position="2 0 2" scale="1 1 0"><NavObstacle size="3 3"/></Object>)",
        R"(<Object position="-1 0 -1" scale="0"><NavObstacle size="3 3"/></Object>)",
    };
    std::mt19937 random(11);
    const auto anywhere = [&] {
        return Vec3(std::uniform_real_distribution(-12.0f, 12.0f)(random), 0,
                    std::uniform_real_distribution(-12.0f, 12.0f)(random));
    };
    int passedOver = 0, met = 0;
    for (const std::string_view pose : poses) {
        const Ref<SceneObject> holder = Make(std::string(pose));
        const NavObstacle& obstacle = *holder->GetComponentInChildren<NavObstacle>();
        for (int step = 0; step < 4000; ++step) {
            const Vec3 from = anywhere();
            const Vec3 to = step % 2 ? anywhere() : from + (anywhere() - from) * 0.1f;
            // A step counts as touching if Deflect changes it, or if its start, middle or end lies
            // inside.
            const bool touches = obstacle.Deflect(from, to) != to || obstacle.Contains(from) || obstacle.Contains(to) ||
                                 obstacle.Contains((from + to) / 2.0f);
            met += touches;
            // Only a false is checked: MayMeet may answer true for a step that touches nothing,
            // but must not pass over one that does.
            if (!obstacle.MayMeet(from, to)) {
                ++passedOver;
                EXPECT_FALSE(touches) << pose << " from " << from.x << " " << from.z << " to " << to.x << " " << to.z;
            }
        }
        holder->Destroy();
    }
    // Most steps near an upright box that is scaled to something are passed over, and many do meet an obstacle.
    EXPECT_GT(passedOver, 6000);
    // Of 6 * 4000 = 24,000 steps both kinds must be common, or the comparison above would say
    // little.
    EXPECT_GT(met, 2000);
}

TEST_F(Yard, AnAgentToldTheSameDestinationInEveryFrameWalksAsOneThatLooksItUpAfreshEachTime) {
    NavMeshHandle mesh = Bake();
    const Vec3 goal{9, 0, 1};
    // Each frame a chase tells the same point again; the one that looks afresh was told another point in between.
    const auto walk = [&](bool afresh) {
        Agent().Warp({-12, 0, 1});
        std::vector<Vec3> path;
        for (int frame = 0; frame < 90; ++frame) {
            // A point 3 further along z comes in between, so the next call cannot count as a
            // repeat of the last one.
            if (afresh)
                Agent().SetDestination(goal + Vec3(0, 0, 3));
            EXPECT_TRUE(Agent().SetDestination(goal));
            path.push_back(walker->Position());
            // Less than a frame, which Run rounds up to a whole one: 90 rounds last 90 / 16 = 5.6
            // seconds.
            Run(1.0 / 30);
        }
        return path;
    };
    const std::vector<Vec3> told = walk(false);
    // Two walks that never set off would be equal too.
    EXPECT_GT(glm::distance(told.front(), told.back()), 10);
    EXPECT_EQ(told, walk(true));

    // The house moves onto the goal and the yard is baked again: the goal is looked up on the new mesh.
    yard->FindChild("House")->SetPosition(goal);
    // The old mesh goes before the new one is added. The goal now lies under the house, and
    // SetDestination must still accept it.
    scenes.System<Navigation>().RemoveData(mesh);
    mesh = Bake();
    const std::vector<Vec3> aroundTheHouse = walk(false);
    EXPECT_NE(aroundTheHouse, told);
    EXPECT_EQ(aroundTheHouse, walk(true));
}

TEST_F(Yard, AnAgentWalksAroundAHouseAndHaltsAtItsStoppingDistance) {
    Bake();
    Agent().SetStoppingDistance(2);
    ASSERT_TRUE(Agent().SetDestination({10, 0, 0}));
    // The straight way is 20, but around the corners of the house it is at least 7.2 + 8 + 7.2 =
    // 22.4.
    EXPECT_GT(Agent().RemainingDistance(), 22);
    Run(2.25);
    // After 2.25 * 5 = 11.25 units the walker is beside the house, on whichever side it chose, and
    // at full speed.
    EXPECT_GT(std::abs(walker->Position().z), 4);
    EXPECT_NEAR(glm::length(Agent().Velocity()), 5, 0.1f);

    Agent().SetStopped(true);
    const Vec3 paused = walker->Position();
    Run(1);
    EXPECT_EQ(walker->Position(), paused);
    Agent().SetStopped(false);
    // It goes on to the old destination without being told again. Four seconds allow 20 units,
    // more than the 12 or so that are left.
    Run(4);
    EXPECT_NEAR(glm::distance(walker->Position(), Vec3(10, 0, 0)), 2, 0.01f);
    EXPECT_EQ(Agent().Velocity(), Vec3(0));
}

TEST_F(Yard, AnAgentThatHaltedWalksOnOnceToldSomethingThatLetsIt) {
    Bake();
    const Vec3 goal{10, 0, 0};
    const Vec3 otherGoal{10, 0, -10};
    // Each way of setting it off again from a halt two units short of the goal, and where it then halts.
    struct Stir {
        std::function<void()> tell;
        Vec3 goal;
        float distance;
    };
    // Moved back by 3, the walker is 5 from the goal and returns to 2. The last entry changes the
    // distance during a stop, so the change has to take effect once the stop is lifted.
    const Stir stirs[] = {
        {[&] { Agent().SetStoppingDistance(0); }, goal, 0},
        {[&] { EXPECT_TRUE(Agent().SetDestination(otherGoal)); }, otherGoal, 2},
        {[&] { Agent().Move({-3, 0, 0}); }, goal, 2},
        {[&] {
             Agent().SetStopped(true);
             Agent().SetStoppingDistance(0);
             Run(1);
             Agent().SetStopped(false);
         },
         goal, 0},
    };
    for (const Stir& stir : stirs) {
        // Undoes what the entry before left behind, such as a stopping distance of 0.
        Agent().Warp({-10, 0, 0});
        Agent().SetStoppingDistance(2);
        ASSERT_TRUE(Agent().SetDestination(goal));
        Run(8);
        const Vec3 halted = walker->Position();
        ASSERT_NEAR(glm::distance(halted, goal), 2, 0.01f);
        Run(1);
        EXPECT_EQ(walker->Position(), halted);

        stir.tell();
        // Read after tell, because Move shifts the walker at once, and that shift must not pass
        // for walking.
        const Vec3 told = walker->Position();
        Run(1.0 / 16);
        EXPECT_NE(walker->Position(), told);
        Run(8);
        EXPECT_NEAR(glm::distance(walker->Position(), stir.goal), stir.distance, 0.01f);
        EXPECT_EQ(Agent().Velocity(), Vec3(0));
    }
}

} // namespace
} // namespace tolvaris
