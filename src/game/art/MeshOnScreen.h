#pragma once

#include "engine/platform/Math.h"

#include <optional>

namespace tolvaris {

class Camera;
class MeshRenderer;
class SceneObject;

/// The screen rect, in pixels, around the corners of the renderer's mesh that lie in front of the camera. None for a
/// renderer without a mesh, for one wholly behind the camera, and for one that lies flat on the ground as a shadow
/// does, which is no part of the figure that a player sees standing there.
std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const Camera& camera);
/// The same round all the renderers that are drawn at and below `root`; none where none of them is.
std::optional<Rect> StandingMeshesOnScreen(const SceneObject& root, const Camera& camera);

} // namespace tolvaris
