/*
 * Gathers the corners of the enabled renderers at and below the object into one flat list, then
 * cuts that list into triangles, three corners at a time.
 */
#include "engine/nav/MeshCollider.h"

#include "engine/render/Renderer.h"

namespace tolvaris {

std::vector<Triangle> MeshCollider::WorldTriangles() const {
    std::vector<Vec3> corners;
    for (const Ref<Renderer>& renderer : Object().GetComponentsInChildren<Renderer>())
        if (renderer->IsEnabled())
            renderer->AppendSolidTriangles(corners);

    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        triangles.push_back({corners[i], corners[i + 1], corners[i + 2]});
    return triangles;
}

} // namespace tolvaris
