#include "game/fight/units/FighterPlateLayout.h"

#include "engine/platform/Rects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tolvaris {
namespace {

/// The places tried on each side of the one centred over the fighter, over half a plate's width.
constexpr int slideSteps = 10;
/// The places tried above the lowest, over `mostRise` plate heights.
constexpr int riseSteps = 12;
constexpr float mostRise = 1.5f;
/// What a pixel of overlap costs, against a pixel of distance from the plate's own place: covering another plate is
/// far worse than covering a fighter.
constexpr float plateWeight = 10000;
constexpr float bodyWeight = 100;

float SharedArea(const Rect& a, const Rect& b) {
    const Rect shared = a.Intersection(b);
    return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

/// The room's left edge wins over its right for a plate wider than the room, and its top over its bottom.
Vec2 KeptInside(Vec2 place, const Rect& extent, const Rect& bounds) {
    place.x = std::max(bounds.min.x - extent.min.x, std::min(place.x, bounds.max.x - extent.max.x));
    place.y = std::min(std::max(place.y, bounds.min.y - extent.min.y), bounds.max.y - extent.max.y);
    return place;
}

} // namespace

std::vector<Vec2> LayOutFighterPlates(std::span<const FighterPlate> plates, const FighterPlateRoom& room) {
    const auto lowest = [&](std::size_t i) {
        return Vec2(plates[i].centerX, plates[i].drawn.max.y + room.gap - plates[i].extent.min.y);
    };
    std::vector<std::size_t> order(plates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        return lowest(a).y != lowest(b).y ? lowest(a).y > lowest(b).y : a < b;
    });

    std::vector<Vec2> places(plates.size());
    std::vector<Rect> laidOut;
    for (const std::size_t i : order) {
        const FighterPlate& plate = plates[i];
        const Vec2 own = lowest(i);
        const float halfWidth = 0.5f * plate.extent.Width();
        // The plate's middle stays over what is drawn of its fighter.
        const float leftmost = std::max(-halfWidth, plate.drawn.min.x - plate.centerX);
        const float rightmost = std::min(halfWidth, plate.drawn.max.x - plate.centerX);
        const Vec2 step(halfWidth / slideSteps, mostRise * plate.extent.Height() / riseSteps);

        float least = std::numeric_limits<float>::infinity();
        Vec2 chosen = KeptInside(own, plate.extent, room.bounds);
        for (int rise = 0; rise <= riseSteps; ++rise) {
            for (int slide = -slideSteps; slide <= slideSteps; ++slide) {
                const Vec2 offset(static_cast<float>(slide) * step.x, static_cast<float>(rise) * step.y);
                if (slide != 0 && (offset.x < leftmost || offset.x > rightmost))
                    continue;
                const Vec2 place = KeptInside(own + offset, plate.extent, room.bounds);
                const Rect shown = Moved(plate.extent, place);
                float cost = std::abs(place.x - own.x) + std::abs(place.y - own.y);
                for (const Rect& other : laidOut)
                    cost += plateWeight * SharedArea(Grown(shown, room.gap), other);
                for (std::size_t j = 0; j < plates.size(); ++j)
                    if (j == i)
                        cost += bodyWeight * SharedArea(shown, plate.drawn);
                    else if (plates[j].standing)
                        cost += bodyWeight * SharedArea(shown, Grown(plates[j].drawn, room.gap));
                if (cost < least) {
                    least = cost;
                    chosen = place;
                }
            }
        }
        places[i] = chosen;
        laidOut.push_back(Moved(plate.extent, chosen));
    }
    return places;
}

} // namespace tolvaris
