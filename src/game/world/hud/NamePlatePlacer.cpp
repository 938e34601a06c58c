#include "game/world/hud/NamePlatePlacer.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/world/hud/WorldObjectInterfaceView.h"

#include <algorithm>
#include <bit>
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
    mayMove.resize((plates.size() + 63) / 64);
    MayMove(plates.size() - 1, !plate.settled);
    return plates.size() - 1;
}

void NamePlatePlacer::Remove(std::size_t slot) {
    if (slot >= plates.size())
        return;
    const std::size_t last = plates.size() - 1;
    if (slot != last) {
        plates[slot] = plates.back();
        MayMove(slot, MayMove(last));
        plates[slot].view->MovePlaced(slot);
    }
    MayMove(last, false);
    plates.pop_back();
    mayMove.resize((plates.size() + 63) / 64);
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
    // Placing plates moves no camera: each is put on the screen as the camera stands now, read once for all of them.
    const ScreenProjection projection = camera.Projection();
    const auto place = [&](std::size_t i) {
        if (i >= plates.size())
            return;
        const Plate plate = plates[i];
        // One whose owner does not run, or that is switched off, waits where it is until it is shared anew, and so
        // does one that has settled while the camera stands still.
        if (!plate.followed || !plate.active || (still && plate.settled)) {
            MayMove(i, false);
            return;
        }
        const Vec3 world = plate.point;
        bool settled = true;
        if (plate.mayBeInView || !farOut.Holds(world))
            if (const Vec3 point = projection.ToViewport(world);
                plate.mayBeInView || WorldObjectInterfaceView::IsInViewAt(point))
                settled = plate.view->Place(projection, point);
        // Placing it may have shared it anew, in the same slot.
        if (i < plates.size() && plates[i].view == plate.view) {
            plates[i].settled = settled;
            MayMove(i, !settled);
        }
    };
    // By index, as placing a plate tells its slot anew; the bits are read again after each plate, for placing one may
    // stir one further on.
    if (!still)
        for (std::size_t i = 0; i < plates.size(); ++i)
            place(i);
    else
        for (std::size_t word = 0; word < mayMove.size(); ++word)
            for (std::uint64_t left = mayMove[word]; left != 0;) {
                const auto bit = static_cast<std::size_t>(std::countr_zero(left));
                place(word * 64 + bit);
                left = word < mayMove.size() && bit < 63 ? mayMove[word] & (~std::uint64_t{0} << (bit + 1)) : 0;
            }
}

void NamePlatePlacer::LeaveAll() {
    for (const Plate& plate : std::exchange(plates, {}))
        plate.view->LeaveLayout();
}

} // namespace tolvaris
