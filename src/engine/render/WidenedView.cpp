/*
 * Takes bounding planes straight out of a camera's view-projection matrix.
 */
#include "engine/render/WidenedView.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>
#include <limits>

namespace tolvaris {

std::optional<WidenedView> WidenedView::Of(const Camera* camera, float share) {
    if (!camera || camera->IsOrthographic() || !camera->Object().IsActiveInHierarchy())
        return std::nullopt;
    const CameraView drawn = camera->View(std::numeric_limits<float>::max());
    const Vec4 depth = glm::row(drawn.viewProjection, 3);
    WidenedView view;
    for (int side = 0; side < 5; ++side) {
        const Vec4 axis = side < 4 ? glm::row(drawn.viewProjection, side / 2) : Vec4(0);
        // A drawn point has x and y between -w and w, so with a share of 1.5 a point at x = 1.4w
        // still gives 0.1w, which is inside.
        const Vec4 plane = side < 4 ? depth * share + (side % 2 == 0 ? axis : -axis) : depth;
        const float length = glm::length(Vec3(plane));
        // Written as a negation so that NaN is refused too.
        if (!(length > 0) || !std::isfinite(length))
            return std::nullopt;
        // Dividing w as well makes the plane's value a distance, comparable with a sphere's
        // radius.
        view.sides[static_cast<std::size_t>(side)] = plane / length;
    }
    return view;
}

} // namespace tolvaris
