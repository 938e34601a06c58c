#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tolvaris {

class BodyMeshRenderer;
struct ItemVisualInstance;

/// Tells the body's shader which regions armour covers, as a product of one prime for each.
namespace HeroMeshHide {

/// A set of body regions.
struct Regions {
    enum : int { UpperArms = 1, Torso = 2, LowerArms = 4, Hips = 8, Hands = 16, Legs = 32, Feet = 64 };

    int flags = 0;

    /// Reads names between blanks.
    static std::optional<Regions> Parse(std::string_view text);
};

/// 1 when nothing is hidden.
int GetHideFlagValue(int flags);
int GetHideFlagValue(Regions regions);
int GetHideFlagValue(std::span<const ItemVisualInstance> visuals);

void ConfigureRenderer(BodyMeshRenderer& renderer, int hideFlagsValue);

} // namespace HeroMeshHide

} // namespace tolvaris
