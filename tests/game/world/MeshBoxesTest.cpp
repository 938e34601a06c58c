#include "game/world/camera/MeshBoxes.h"

#include "engine/Engine.h"
#include "engine/render/Shape.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>

#include <array>

namespace tolvaris {
namespace {

/// The corners of a box square to the axes, in the order of MeshBoxes::Box::Corner.
std::array<Vec3, 8> CornersOf(Vec3 min, Vec3 max) {
    const MeshBoxes::Box box{.min = min, .max = max};
    std::array<Vec3, 8> corners;
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] = box.Corner(corner);
    return corners;
}

/// Whether the ends' runs are passed over where no segment to them comes near a shape must never change the answer:
/// a stone swept past the lines from an eye to the corners of a hero's parts, a boot, a leg, a body and a long blade,
/// grazes the lines on its way, and the answer for each place must be the one that looking at every segment gives. The
/// stone is small beside the blade, so that a line to the blade's tip passes far from the line to its middle. A round
/// stone's box reaches out beyond the sphere around it, farther still when it is stretched to a slab or a rod, and a
/// segment that grazes a corner of the box meets it as well.
TEST(MeshBoxes, PassingOverRunsOfEndsGivesTheAnswerOfEverySegment) {
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    engine.GetResources().Add("scenes/Test.xml", R"(<Scene><Box name="Stone" size="0.12 0.1 0.14"/>
                                                      <Sphere name="Pebble" size="0.12 0.1 0.14"/></Scene>)");
    engine.Scenes().Load("Test");

    const Vec3 eye{0.4f, 6, -9};
    const std::pair<Vec3, Vec3> parts[] = {{{-0.2f, 0, -0.1f}, {-0.05f, 0.12f, 0.15f}},
                                           {{-0.15f, 0.1f, -0.08f}, {0.15f, 0.9f, 0.08f}},
                                           {{-0.25f, 0.9f, -0.15f}, {0.25f, 1.7f, 0.15f}},
                                           {{0.3f, 0.6f, -1.1f}, {0.36f, 0.7f, 0.1f}}};
    std::vector<Vec3> ends;
    std::vector<BoundingSphere> runs;
    for (const auto& [min, max] : parts) {
        const std::array<Vec3, 8> corners = CornersOf(min, max);
        ends.insert(ends.end(), corners.begin(), corners.end());
        runs.push_back({(min + max) * 0.5f, glm::distance(min, max) * 0.5f});
    }
    const BoundingSphere around{{0, 0.85f, -0.5f}, glm::distance(Vec3(0, 0.85f, -0.5f), Vec3(-0.25f, 0, 0.15f))};
    for (const Vec3& end : ends)
        ASSERT_LE(glm::distance(end, around.center), around.radius);

    MeshBoxes boxes;
    int hits = 0, misses = 0, changes = 0;
    bool last = false;
    // A box, whose corners are corners of its mesh, and a ball, whose box's corners lie well outside it.
    for (const char* const name : {"Stone", "Pebble"})
        for (const Vec3& stretch : {Vec3(1), Vec3(6, 0.5f, 1), Vec3(0.3f, 0.3f, 9)}) {
            SceneObject& stone = *engine.Scenes().FindObject(name);
            const Shape& shape = stone.RequireComponent<Shape>();
            stone.SetLocalScale(stretch);
            for (const float depth : {-6.f, -3.f, -1.5f})
                for (int row = -6; row <= 6; ++row)
                    for (int step = 0; step <= 400; ++step) {
                        // Across the height at which the line to the hero's middle passes at this depth.
                        const float height = 6 + (0.85f - 6) * (depth + 9) / 9 + 0.15f * static_cast<float>(row);
                        stone.SetLocalPosition({-1 + 0.005f * static_cast<float>(step), height, depth});
                        stone.SetLocalRotation(glm::angleAxis(glm::radians(7.f * static_cast<float>(row)),
                                                              glm::normalize(Vec3(0.2f, 1, 0.3f))));
                        const bool everySegment = boxes.Meets(shape, eye, ends);
                        EXPECT_EQ(boxes.Meets(shape, eye, ends, 8, runs, around), everySegment)
                            << name << " stretched " << stretch.x << " " << stretch.y << " " << stretch.z << ", depth "
                            << depth << ", row " << row << ", step " << step;
                        (everySegment ? hits : misses) += 1;
                        changes += step > 0 && everySegment != last;
                        last = everySegment;
                    }
        }
    // The sweeps pass into and out of the lines, so that grazing places are among them.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
    EXPECT_GE(changes, 20);
}

/// A ball's box reaches out beyond the sphere around the ball, into its corners: a segment that passes beside the
/// sphere but through a corner of the box meets the box, also where the runs of ends are passed over by that sphere.
TEST(MeshBoxes, ASegmentThroughTheCornerOfARoundShapesBoxBesideItsSphereMeetsIt) {
    Engine engine{{.virtualClock = DateTime::UnixEpoch()}};
    engine.GetResources().Add("scenes/Test.xml", R"(<Scene><Sphere name="Ball" size="1 1 1"/></Scene>)");
    engine.Scenes().Load("Test");
    SceneObject& ball = *engine.Scenes().FindObject("Ball");
    const Shape& shape = ball.RequireComponent<Shape>();
    // The segment runs along z; the ball's middle lies 0.57 beside it, beyond its sphere, and its box's corner over it.
    ball.SetLocalPosition({0.4f, 0.4f, 5});
    const Vec3 eye{0, 0, 0};
    const std::vector<Vec3> ends{{0, 0, 10}};
    const std::vector<BoundingSphere> runs{{ends.front(), 0}};
    const auto bounds = shape.WorldBounds();
    ASSERT_TRUE(bounds);
    ASSERT_GT(DistanceToSegment(bounds->center, eye, ends.front()), bounds->radius + 0.05f);

    MeshBoxes boxes;
    EXPECT_TRUE(boxes.Meets(shape, eye, ends));
    EXPECT_TRUE(boxes.Meets(shape, eye, ends, 1, runs, runs.front()));
}

} // namespace
} // namespace tolvaris
