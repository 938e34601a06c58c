/*
 * Draws a random starting point; the empty case leaves before an index is drawn.
 */
#include "game/state/ILootDropManager.h"

#include "core/Random.h"

namespace tolvaris {

std::optional<Vec3> PickLootSource(std::span<const Vec3> positions) {
    if (positions.empty())
        return std::nullopt;
    return positions[Random::Index(positions.size())];
}

} // namespace tolvaris
