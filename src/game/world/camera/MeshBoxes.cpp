#include "game/world/camera/MeshBoxes.h"

#include "engine/platform/Segments.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shape.h"

#include <algorithm>
#include <limits>

namespace tolvaris {

const MeshBoxes::Box* MeshBoxes::BoxOf(const MeshRenderer& renderer) {
    return Find(renderer);
}

MeshBoxes::Box* MeshBoxes::Find(const MeshRenderer& renderer) {
    const MeshPtr& mesh = renderer.GetMesh();
    if (!mesh)
        return nullptr;
    auto [entry, isNew] = boxes.try_emplace(mesh.get());
    Box& box = entry->second;
    if (isNew) {
        box.mesh = mesh;
        box.min = Vec3(std::numeric_limits<float>::infinity());
        box.max = -box.min;
        for (const MeshVertex& vertex : mesh->Data().vertices) {
            box.min = glm::min(box.min, vertex.position);
            box.max = glm::max(box.max, vertex.position);
        }
    }
    return box.min.x > box.max.x ? nullptr : &box;
}

float MeshBoxes::TopOf(const Shape& shape, const BoundingSphere& bounds, float solidShare) {
    const Box* const box = BoxOf(shape);
    if (!box)
        return bounds.center.y + bounds.radius * solidShare;
    const Mat4 toWorld = shape.MeshToWorld();
    float top = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner)
        top = std::max(top, (toWorld * Vec4(box->Corner(corner), 1)).y);
    return top;
}

bool MeshBoxes::Meets(const Shape& shape, Vec3 from, std::span<const Vec3> to, std::size_t run,
                      std::span<const BoundingSphere> runs, const BoundingSphere& around) {
    // The mesh's sphere lies around the middle of its box, and reaches at least as far along each axis as the box:
    // no corner of the box lies farther than three of its radii from the middle. A shape whose sphere, so grown, no
    // segment comes near needs no look at its corners; the slack is wider than that of the look itself.
    if (const auto bounds = shape.WorldBounds()) {
        const float grown = 3 * bounds->radius * 1.001f + around.radius;
        if (DistanceToSegment(bounds->center, from, around.center) > grown + 0.02f + grown * 1e-3f)
            return false;
    }
    const Box* const box = BoxOf(shape);
    if (!box)
        return false;
    const Mat4 toWorld = shape.MeshToWorld();
    const Vec3 centre(toWorld * Vec4((box->min + box->max) * 0.5f, 1));
    float reach = 0;
    for (int corner = 0; corner < 8; ++corner)
        reach = std::max(reach, glm::distance(centre, Vec3(toWorld * Vec4(box->Corner(corner), 1))));
    // A point of a segment to one of the ends lies as far from the segment to the sphere's centre at most as the
    // sphere reaches, so one that meets the box passes within both reaches of the box's middle. The slack keeps
    // rounding from passing over one that grazes it.
    run = std::max<std::size_t>(run, 1);
    const auto mayMeet = [&](const BoundingSphere& sphere) {
        const float slack = 0.01f + (reach + sphere.radius) * 1e-3f;
        return DistanceToSegment(centre, from, sphere.center) <= reach + sphere.radius + slack;
    };
    if (!mayMeet(around))
        return false;
    // The segments in the mesh's own space, where its box is square to the axes.
    const Mat4 toMesh = glm::inverse(toWorld);
    const Vec3 localFrom = Vec3(toMesh * Vec4(from, 1));
    for (std::size_t first = 0; first < to.size(); first += run) {
        const std::size_t index = first / run;
        if (index < runs.size() && !mayMeet(runs[index]))
            continue;
        for (const Vec3& target : to.subspan(first, std::min(run, to.size() - first)))
            if (SegmentMeetsBox(localFrom, Vec3(toMesh * Vec4(target, 1)), box->min, box->max))
                return true;
    }
    return false;
}

bool MeshBoxes::Meets(const Shape& shape, Vec3 from, std::span<const Vec3> to) {
    const Box* const found = BoxOf(shape);
    if (!found)
        return false;
    const Box& box = *found;
    // The lines in the mesh's own space, where its box is square to the axes.
    const Mat4 toMesh = glm::inverse(shape.MeshToWorld());
    const Vec3 localFrom = Vec3(toMesh * Vec4(from, 1));
    for (const Vec3& target : to)
        if (SegmentMeetsBox(localFrom, Vec3(toMesh * Vec4(target, 1)), box.min, box.max))
            return true;
    return false;
}

bool MeshBoxes::FacesMeet(const Shape& shape, Vec3 from, std::span<const Vec3> to) {
    Box* const box = Find(shape);
    if (!box)
        return false;
    const Mat4 toMesh = glm::inverse(shape.MeshToWorld());
    const Vec3 localFrom = Vec3(toMesh * Vec4(from, 1));
    for (const Vec3& target : to) {
        const Vec3 localTo = Vec3(toMesh * Vec4(target, 1));
        if (!SegmentMeetsBox(localFrom, localTo, box->min, box->max))
            continue;
        if (!box->faces) {
            const MeshData& data = box->mesh->Data();
            std::vector<Triangle> triangles;
            triangles.reserve(data.indices.size() / 3);
            for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3)
                triangles.push_back({data.vertices[data.indices[i]].position,
                                     data.vertices[data.indices[i + 1]].position,
                                     data.vertices[data.indices[i + 2]].position});
            box->faces.emplace(std::move(triangles));
        }
        // In lengths of the segment, so that a face beyond its end is not met.
        if (box->faces->Raycast(localFrom, localTo - localFrom, 1))
            return true;
    }
    return false;
}

} // namespace tolvaris
