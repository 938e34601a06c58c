/*
 * Checks generated meshes by measuring them instead of comparing vertices. ForEachTriangle hands
 * over one corner and the area vector of each triangle, and the tests sum these into openings,
 * volumes and covered ground. The last test counts the calls to a builder to learn when a Mesh
 * makes its data.
 */
#include "engine/render/Mesh.h"

#include "core/Enum.h"
#include "core/Errors.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/SurfaceMeshes.h"

#include <gtest/gtest.h>

namespace tolvaris {
namespace {

template <class Visit>
void ForEachTriangle(const MeshData& mesh, Visit visit) {
    const auto corner = [&](std::size_t i) { return mesh.vertices[mesh.indices[i]].position; };
    // Half the cross product is as long as the triangle's area and points to the side from which
    // its corners run counterclockwise.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        visit(corner(i), glm::cross(corner(i + 1) - corner(i), corner(i + 2) - corner(i)) / 2.0f);
}

TEST(MeshTest, EverySolidIsClosedAndFacesOutward) {
    for (const auto& [kind, name] : enumerators<ShapeKind>) {
        if (kind >= ShapeKind::Disc)
            continue;
        // The area vectors of a closed surface cancel out, and the tetrahedra from the origin to
        // each triangle add up to the volume, which is positive if they face outward.
        Vec3 opening(0);
        float volume = 0;
        ForEachTriangle(BuildShape({.kind = kind, .taper = 0.7f, .bevel = 0.2f}), [&](Vec3 corner, Vec3 area) {
            opening += area;
            volume += glm::dot(corner, area) / 3;
        });
        EXPECT_NEAR(glm::length(opening), 0, 1e-5) << name;
        EXPECT_GT(volume, 0.15f) << name;
        EXPECT_LT(volume, 1) << name;
    }
}

TEST(MeshTest, AConcaveOutlineIsCoveredExactlyWhicheverWayItRuns) {
    // The outside is 30 * 30 = 900 and the notch 10 * 20 = 200, which leaves 700. {15, 0} lies on
    // a straight edge.
    Outlines::Points horseshoe{{0, 0}, {15, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    for (int way = 0; way < 2; ++way) {
        std::ranges::reverse(horseshoe);
        MeshData plain;
        MeshData faceted;
        AddPolygon(plain, horseshoe, {});
        AddFacets(faceted, horseshoe, 3, [](const Vec2&) { return 0.0f; }, {});
        for (const MeshData* mesh : {&plain, &faceted}) {
            float covered = 0;
            // Signed, so a triangle that faces down would subtract, and an overlap would count
            // twice.
            ForEachTriangle(*mesh, [&](Vec3, Vec3 area) { covered += area.y; });
            EXPECT_NEAR(covered, 700, 0.05);
        }
    }
}

TEST(MeshTest, AMeshKeptOnTheDeviceMakesItsTrianglesAgainOnceWhenRead) {
    const MeshData box = BuildShape({.kind = ShapeKind::Box});
    int builds = 0;
    const Mesh kept(box, [&] {
        ++builds;
        return box;
    });
    EXPECT_EQ(kept.Buffer().IndexCount(), box.indices.size());
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(kept.Data().indices, box.indices);
    EXPECT_EQ(kept.Data().vertices.size(), box.vertices.size());
    EXPECT_EQ(builds, 1);

    // Data() must throw both without a builder and with one that returns an empty mesh.
    EXPECT_THROW(Mesh(box, nullptr).Data(), InvalidOperationError);
    EXPECT_THROW(Mesh(box, [] { return MeshData{}; }).Data(), InvalidOperationError);
}

} // namespace
} // namespace tolvaris
