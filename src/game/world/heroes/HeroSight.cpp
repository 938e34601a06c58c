#include "game/world/heroes/HeroSight.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/scene/SceneObject.h"
#include "game/world/heroes/HeroView.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>
#include <limits>

namespace tolvaris {
namespace {

/// How far beyond the view's edges, as a share of its half, a hero is still looked for: room for the camera's turn
/// and zoom within a frame.
constexpr float widening = 1.1f;

} // namespace

std::optional<HeroSight::View> HeroSight::ViewOf(const Camera* camera) {
    if (!camera || camera->IsOrthographic() || !camera->Object().IsActiveInHierarchy())
        return std::nullopt;
    // From the same matrix that the camera draws with: a lens shift or a lean is in it too.
    const CameraView drawn = camera->View(std::numeric_limits<float>::max());
    const Vec4 depth = glm::row(drawn.viewProjection, 3);
    View sides;
    for (int side = 0; side < 5; ++side) {
        const Vec4 axis = side < 4 ? glm::row(drawn.viewProjection, side / 2) : Vec4(0);
        const Vec4 plane = side < 4 ? depth * widening + (side % 2 == 0 ? axis : -axis) : depth;
        const float length = glm::length(Vec3(plane));
        if (!(length > 0) || !std::isfinite(length))
            return std::nullopt;
        sides[static_cast<std::size_t>(side)] = plane / length;
    }
    return sides;
}

void HeroSight::Look(const Camera* camera) {
    view = ViewOf(camera);
}

bool HeroSight::Matters(Vec3 feet) const {
    if (closed || !view)
        return true;
    const Vec3 centre = feet + Vec3(0, lift, 0);
    for (const Vec4& side : *view)
        if (side.x * centre.x + side.y * centre.y + side.z * centre.z + side.w < -reach)
            return false;
    return true;
}

std::uint32_t HeroSight::Hold(HeroView& heroView, Vec3 drawn) {
    held.push_back({drawn, drawn, &heroView});
    return static_cast<std::uint32_t>(held.size() - 1);
}

void HeroSight::Drop(std::uint32_t slot) {
    if (slot >= held.size())
        return;
    if (slot + 1 != held.size()) {
        held[slot] = held.back();
        held[slot].view->MoveHeld(slot);
    }
    held.pop_back();
}

void HeroSight::LetGoInSight(const Camera* camera) {
    Look(camera);
    // Backwards, as letting go moves the last one into the slot.
    for (std::size_t i = held.size(); i-- > 0;) {
        if (i >= held.size())
            continue;
        if (const Held& each = held[i]; Matters(each.position) || Matters(each.drawn))
            each.view->LetGo();
    }
}

void HeroSight::Close() {
    closed = true;
    while (!held.empty())
        held.back().view->LetGo();
}

} // namespace tolvaris
