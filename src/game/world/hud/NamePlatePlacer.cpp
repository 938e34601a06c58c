#include "game/world/hud/NamePlatePlacer.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <cmath>

namespace tolvaris {
namespace {

/// Tells the points that lie far outside where a plate may show, at a few multiplications each, so that only the
/// others of a crowd are projected by the camera. It errs on the side of the view by a wide margin: a point that it
/// does not rule out is projected as before, and one that it does would have been found out of view all the same.
class FarOutOfView {
public:
    explicit FarOutOfView(const Camera& camera)
        : eye(camera.Object().Position()), toView(glm::inverse(camera.Object().Rotation())),
          isOrthographic(camera.IsOrthographic()), lensShift(camera.LensShift()) {
        const float half = isOrthographic ? camera.OrthographicSize()
                                          : std::tan(glm::radians(std::clamp(camera.FieldOfView(), 1.0f, 179.0f)) / 2);
        halfExtent = Vec2(camera.Aspect(), 1) * half;
        // A view so narrow, or turned inside out, is left to the camera.
        usable = half > nearby && std::isfinite(halfExtent.x) && std::isfinite(halfExtent.y) && halfExtent.x > 0;
    }

    bool Holds(Vec3 world) const {
        if (!usable)
            return false;
        const Vec3 local = toView * (world - eye);
        // In view only ahead of the camera.
        if (local.z < -nearby)
            return true;
        if (!isOrthographic && local.z < nearby)
            return false;
        // Where the view's edges are 1 from its axis; a plate shows up to its overhang beyond them.
        const Vec2 extent = isOrthographic ? halfExtent : halfExtent * local.z;
        const Vec2 centred = Vec2(local) / extent;
        const float reach = (1 + 2 * WorldObjectInterfaceView::overhang) * slack + nearby;
        return std::abs(centred.x) > reach || std::abs(centred.y + 2 * lensShift) > reach;
    }

private:
    /// Well beyond any rounding, in metres and in shares of the view.
    static constexpr float nearby = 0.01f;
    static constexpr float slack = 1.05f;

    Vec3 eye;
    Quat toView;
    Vec2 halfExtent{1};
    bool isOrthographic;
    float lensShift;
    bool usable = false;
};

} // namespace

std::size_t NamePlatePlacer::Add(const Plate& plate) {
    plates.push_back(plate);
    return plates.size() - 1;
}

void NamePlatePlacer::Remove(std::size_t slot) {
    if (slot >= plates.size())
        return;
    if (slot + 1 != plates.size()) {
        plates[slot] = plates.back();
        plates[slot].view->MovePlaced(slot);
    }
    plates.pop_back();
}

void NamePlatePlacer::PlaceAll(const Camera& camera, std::uint32_t canvasPose) {
    const SceneObject& eye = camera.Object();
    const Viewpoint viewpoint{eye.Position(),
                              eye.Rotation(),
                              camera.PixelSize(),
                              camera.FieldOfView(),
                              camera.OrthographicSize(),
                              camera.LensShift(),
                              camera.IsOrthographic(),
                              canvasPose};
    // Under a camera that stands still, a plate whose owner stands still too would be placed where it is.
    const bool still = lastViewpoint == viewpoint;
    lastViewpoint = viewpoint;
    const FarOutOfView farOut(camera);
    // By index, as placing a plate tells its slot anew.
    for (std::size_t i = 0; i < plates.size(); ++i) {
        const Plate plate = plates[i];
        if (!plate.followed || !plate.active || (still && plate.settled))
            continue;
        const Vec3 world = plate.point;
        bool settled = true;
        if (plate.mayBeInView || !farOut.Holds(world))
            if (const Vec3 point = camera.WorldToViewportPoint(world);
                plate.mayBeInView || WorldObjectInterfaceView::IsInViewAt(point))
                settled = plate.view->Place(camera, point);
        // Placing it may have shared it anew, in the same slot.
        if (i < plates.size() && plates[i].view == plate.view)
            plates[i].settled = settled;
    }
}

void NamePlatePlacer::LeaveAll() {
    for (const Plate& plate : std::exchange(plates, {}))
        plate.view->LeaveLayout();
}

} // namespace tolvaris
