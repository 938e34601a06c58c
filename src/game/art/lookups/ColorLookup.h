#pragma once

#include "domain/Enums.h"
#include "engine/platform/Math.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace tolvaris {

BOOST_DEFINE_ENUM_CLASS(ColorState, Active, Inactive, Disabled)
BOOST_DEFINE_ENUM_CLASS(ColorLevel, Invalid, Easy, Normal, Medium, MediumHard, Hard, VeryHard, Impossible)

/// The colours that mean something across screens. The game's is "data/Colors".
class ColorLookup {
public:
    /// White for a rarity that the table lacks.
    Color GetRarityColor(Rarity rarity) const;
    Color GetRarityBackgroundColor(Rarity rarity) const;
    Color GetStateColor(ColorState state) const;
    Color GetLevelColor(ColorLevel level) const;
    /// From `Easy` for a lower opponent to `VeryHard` for one four or more levels higher.
    Color GetColorByLevelDifference(int heroLevel, int otherLevel) const;

    Color GetGoldColor() const { return goldColor; }
    Color GetGemColor() const { return gemColor; }
    Color GetEnergyColor() const { return energyColor; }
    Color GetXPColor() const { return xpColor; }
    Color RareSpawnLabel() const { return rareSpawnLabel; }
    Color ZoneChatColor() const { return zoneChatColor; }
    Color NearbyChatColor() const { return nearbyChatColor; }

private:
    std::vector<Color> rarityColors;
    std::vector<Color> rarityBackgroundColors;
    std::vector<Color> stateColors;
    std::vector<Color> levelColors;
    Color goldColor, xpColor, gemColor, energyColor;
    Color rareSpawnLabel, zoneChatColor, nearbyChatColor;

    BOOST_DESCRIBE_CLASS(ColorLookup, (), (), (),
                         (rarityColors, rarityBackgroundColors, stateColors, levelColors, goldColor, xpColor, gemColor,
                          energyColor, rareSpawnLabel, zoneChatColor, nearbyChatColor))
};

} // namespace tolvaris
