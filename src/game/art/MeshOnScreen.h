#pragma once

#include "engine/platform/Math.h"

#include <optional>

namespace tolvaris {

class Camera;
class MeshRenderer;

/// The screen rect, in pixels, around the corners of the renderer's mesh that lie in front of the camera. None for a
/// renderer without a mesh, for one wholly behind the camera, and for one that lies flat on the ground as a shadow
/// does, which is no part of the figure that a player sees standing there.
std::optional<Rect> StandingMeshOnScreen(const MeshRenderer& renderer, const Camera& camera);

} // namespace tolvaris
