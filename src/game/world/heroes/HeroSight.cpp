#include "game/world/heroes/HeroSight.h"

#include "engine/scene/SceneObject.h"
#include "game/world/heroes/HeroView.h"

namespace tolvaris {
namespace {

/// How far beyond the view's edges, as a share of its half, a hero is still looked for: room for the camera's turn
/// and zoom within a frame.
constexpr float widening = 1.1f;

} // namespace

void HeroSight::Look(const Camera* camera) {
    view = WidenedView::Of(camera, widening);
}

bool HeroSight::Matters(Vec3 feet) const {
    if (closed || !view)
        return true;
    return view->Sees(feet + Vec3(0, lift, 0), reach);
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

void HeroSight::LetGoNear(Vec3 centre, float distance) {
    const auto near = [&](Vec3 point) { return !(glm::distance(point, centre) >= distance); };
    for (std::size_t i = held.size(); i-- > 0;) {
        if (i >= held.size())
            continue;
        if (const Held& each = held[i]; near(each.position) || near(each.drawn))
            each.view->LetGo();
    }
}

void HeroSight::Close() {
    closed = true;
    while (!held.empty())
        held.back().view->LetGo();
}

} // namespace tolvaris
