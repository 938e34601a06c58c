#pragma once

#include "engine/nav/TriangleTree.h"
#include "engine/platform/Math.h"

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>

namespace tolvaris {

class Mesh;
class MeshRenderer;
class Shape;
struct BoundingSphere;

/// The box around each mesh's corners in its own space, found when the mesh is first asked about: what a shape's
/// sphere only guesses at, such as whether a line passes beside a wall or across it.
class MeshBoxes {
public:
    struct Box {
        /// Held, so that no other mesh takes its address.
        std::shared_ptr<const Mesh> mesh;
        Vec3 min{0}, max{0};
        /// The mesh's faces, sorted once a line is first found to cross the box.
        std::optional<TriangleTree> faces;

        Vec3 Corner(int corner) const {
            return {(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z};
        }
    };

    /// The box around the renderer's mesh, or none for one without corners.
    const Box* BoxOf(const MeshRenderer& renderer);
    /// How high the box around the shape's mesh reaches: the sphere around a wide flat shape reaches far higher.
    /// A shape without corners reaches as high as the solid share of its sphere.
    float TopOf(const Shape& shape, const BoundingSphere& bounds, float solidShare);
    /// Whether a segment from `from` to one of `to` crosses the box around the shape's mesh.
    bool Meets(const Shape& shape, Vec3 from, std::span<const Vec3> to);
    /// The same, for many shapes against the same ends, which come in runs of `run`, such as the corners of boxes:
    /// `around` holds every one of `to` and each of `runs` the run of `to` at its place, which lets a shape that no
    /// such segment comes near be passed over without a look at each, and a run that none of its segments comes near.
    bool Meets(const Shape& shape, Vec3 from, std::span<const Vec3> to, std::size_t run,
               std::span<const BoundingSphere> runs, const BoundingSphere& around);
    /// Whether a segment from `from` to one of `to` crosses a face of the shape's mesh: the box around a tapered or
    /// leaning shape holds much air beside it.
    bool FacesMeet(const Shape& shape, Vec3 from, std::span<const Vec3> to);

private:
    Box* Find(const MeshRenderer& renderer);

    std::unordered_map<const Mesh*, Box> boxes;
};

} // namespace tolvaris
