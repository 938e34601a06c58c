#pragma once

#include "core/Ref.h"
#include "engine/platform/Math.h"

#include <optional>
#include <vector>

namespace tolvaris {

class Camera;
class MeshRenderer;
class SceneObject;
class ScreenProjection;

/// The screen rect, in pixels, around the corners of the renderer's mesh that lie in front of the camera. None for a
/// renderer without a mesh, for one wholly behind the camera, and for one that lies flat on the ground as a shadow
/// does, which is no part of the figure that a player sees standing there.
std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const Camera& camera);
std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const ScreenProjection& projection);
/// The same round all the renderers that are drawn at and below `root`; none where none of them is.
std::optional<Rect> StandingMeshesOnScreen(const SceneObject& root, const ScreenProjection& projection);

/// What is drawn at and below one root that keeps its shape as it moves, such as a hero's head with the face, hair and
/// hat that it bears: the corners of all their meshes that lie furthest out in one of many ways, in the root's own
/// space, found at its first measure and kept until Forget, so that a measure projects only those few, not every
/// corner of every mesh. Found again once one of the meshes is switched off or on; one added or taken away is seen only
/// after Forget.
class RigidMeshes {
public:
    /// The screen rect, in pixels, round those corners that lie in front of the camera; none while the root is not
    /// drawn or bears nothing that is. It lies within what StandingMeshesOnScreen finds, short of it by no more than
    /// the rounding of a far-out curve to the corners found.
    std::optional<Rect> OnScreen(const SceneObject& root, const ScreenProjection& projection);
    /// Finds the meshes again at the next measure, as after a change to what the root bears.
    void Forget() {
        renderers.clear();
        drawn.clear();
        of = nullptr;
    }

private:
    void Gather(const SceneObject& root);

    /// Whether a renderer is drawn, as it was found, which decides whether the corners must be found again.
    bool Changed(const SceneObject& root);

    const SceneObject* of = nullptr;
    /// Every renderer there, those switched off too.
    std::vector<Ref<MeshRenderer>> renderers;
    /// Beside each, its object and whether it was drawn when the corners were found: while no component is removed
    /// on its own, the object tells that, and a measure reads no line of the renderers.
    struct Drawn {
        const SceneObject* object;
        bool drawn;
    };
    std::vector<Drawn> drawn;
    /// The scenes' count of removed components when it was last looked at.
    std::uint64_t removalsSeen = 0;
    /// The corners that lie furthest out, in the root's space.
    std::vector<Vec3> corners;
};

} // namespace tolvaris
