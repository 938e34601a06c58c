/*
 * Walks the hero as a player's finger would: WalkTo plans corners on the navigation mesh and gives
 * Steer a callback, which Steer asks for a fresh direction before each finger move until it
 * returns none. Arrival and direction are measured on x and z alone, so height plays no part.
 */
#include "engine/nav/NavMeshData.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/SceneManager.h"
#include "game/state/movement/ILocalHeroMovementManager.h"
#include "tests/journeys/Journey.h"

namespace tolvaris {
namespace {

/// The corners of the shortest way, or none when either end is far from walkable ground.
std::vector<Vec3> FindWay(SceneManager& scenes, Vec3 from, Vec3 to) {
    const Vec3 reach(6);
    const auto start = scenes.System<Navigation>().FindNearest(from, reach);
    const auto end = scenes.System<Navigation>().FindNearest(to, reach);
    // An empty way still lets WalkTo head straight for the target.
    return start && end ? start->mesh.lock()->data->FindPath(start->point, end->point) : std::vector<Vec3>();
}

Vec2 OnGround(Vec3 vector) {
    return {vector.x, vector.z};
}

} // namespace

Vec3 Journey::HeroPosition() {
    return State().localHeroMovementManager->LocalWorldPosition();
}

void Journey::Steer(std::string_view what, const std::function<std::optional<Vec2>()>& direction, double seconds) {
    Press("Joystick");
    const Vec2 center = Finger();
    // On a screen 540 pixels wide, about 77 pixels.
    const float fullDeflection = GetEngine().GetPlatform().ScreenSize().x / 7;
    const double end = GetEngine().Clock().UnscaledTime() + seconds;
    // Asked before the deadline is checked, so arriving late still counts.
    while (const auto wanted = direction()) {
        if (GetEngine().Clock().UnscaledTime() > end)
            Fail(fmt::format("Steered for {} s in vain for {}, and stands at ({}, {})", seconds, what, HeroPosition().x,
                             HeroPosition().z));
        // Measured from the pressed point, so moves don't add up; normalizing gives near and far
        // corners the same push.
        MoveFinger(center + Normalized(*wanted) * fullDeflection);
    }
    Lift();
}

void Journey::WalkTo(Vec3 position, float within) {
    std::vector<Vec3> way = FindWay(GetEngine().Scenes(), HeroPosition(), position);
    // Keeps the way from being empty, and must precede begin(), since growth may invalidate
    // iterators.
    way.push_back(position);
    auto corner = way.begin();
    const auto direction = [&]() -> std::optional<Vec2> {
        if (glm::length(OnGround(position - HeroPosition())) <= within)
            return std::nullopt;
        // The last corner is never skipped; only the check on within ends the walk.
        while (corner + 1 != way.end() && glm::length(OnGround(*corner - HeroPosition())) < 0.4f)
            ++corner;
        return OnGround(*corner - HeroPosition());
    };
    Steer(fmt::format("the hero to reach ({}, {})", position.x, position.z), direction, 3 * patience);
}

} // namespace tolvaris
