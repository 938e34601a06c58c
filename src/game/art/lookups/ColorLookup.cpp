/*
 * Looks up colours in the tables by using an enum's value as the index. A rarity that its table
 * lacks gives white; the state and level lookups have no such fallback.
 */
#include "game/art/lookups/ColorLookup.h"

#include "core/Errors.h"

#include <algorithm>

namespace tolvaris {
namespace {

Color OfRarity(const std::vector<Color>& colors, Rarity rarity) {
    const auto index = static_cast<int>(rarity);
    return HasIndex(colors, index) ? At(colors, index) : Color::White();
}

} // namespace

Color ColorLookup::GetRarityColor(Rarity rarity) const {
    return OfRarity(rarityColors, rarity);
}

Color ColorLookup::GetRarityBackgroundColor(Rarity rarity) const {
    return OfRarity(rarityBackgroundColors, rarity);
}

// `Active` and values outside the enum take the first entry.
Color ColorLookup::GetStateColor(ColorState state) const {
    return At(stateColors,
              state == ColorState::Disabled || state == ColorState::Inactive ? static_cast<int>(state) : 0);
}

Color ColorLookup::GetLevelColor(ColorLevel level) const {
    return At(levelColors, static_cast<int>(level));
}

// Equal levels give `Normal`, whose value is 2. For hero level 10, an opponent at 12 gives 4,
// `MediumHard`; one at 3 gives -5, raised to `Easy`. The subtraction is in 64 bits, so extreme
// levels cannot overflow it.
Color ColorLookup::GetColorByLevelDifference(int heroLevel, int otherLevel) const {
    const std::int64_t level = std::int64_t{otherLevel} - heroLevel + static_cast<int>(ColorLevel::Normal);
    return GetLevelColor(static_cast<ColorLevel>(
        std::clamp<std::int64_t>(level, static_cast<int>(ColorLevel::Easy), static_cast<int>(ColorLevel::VeryHard))));
}

} // namespace tolvaris
