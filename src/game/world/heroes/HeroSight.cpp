#include "game/world/heroes/HeroSight.h"

#include "game/world/heroes/HeroView.h"

#include <cmath>

namespace tolvaris {

void HeroSight::Look(const Camera* camera, std::optional<Vec3> heroFeet) {
    view.Look(camera, std::nullopt);
    hero = heroFeet;
}

bool HeroSight::Matters(Vec3 feet) const {
    if (closed || view.Matters(feet + Vec3(0, lift, 0), reach))
        return true;
    if (!hero)
        return false;
    const Vec2 apart(feet.x - hero->x, feet.z - hero->z);
    const float distanceSq = glm::dot(apart, apart);
    return distanceSq < nearHero * nearHero || !std::isfinite(distanceSq);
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

void HeroSight::LetGoInSight(const Camera* camera, std::optional<Vec3> heroFeet) {
    Look(camera, heroFeet);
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
