/*
 * Turns the body regions that worn items hide into one number and hands it to the body's material.
 * Names are parsed into bit flags, the flags of all visuals are joined, and the joined set becomes
 * a product of primes.
 */
#include "game/art/heroes/HeroMeshHide.h"

#include "core/Text.h"
#include "game/art/heroes/BodyMeshRenderer.h"
#include "game/art/heroes/ItemVisual.h"

#include <algorithm>

namespace tolvaris {
namespace {

using HeroMeshHide::Regions;

struct Region {
    std::string_view name;
    int flag;
    int prime;
};

// The primes must differ, so that a region is in a product exactly when its prime divides it. All
// seven together give 510510, which fits an int.
constexpr std::array<Region, 7> regionTable{{
    {"UpperArms", Regions::UpperArms, 2},
    {"Torso", Regions::Torso, 3},
    {"LowerArms", Regions::LowerArms, 5},
    {"Hips", Regions::Hips, 7},
    {"Hands", Regions::Hands, 11},
    {"Legs", Regions::Legs, 13},
    {"Feet", Regions::Feet, 17},
}};

} // namespace

std::optional<Regions> Regions::Parse(std::string_view text) {
    Regions regions;
    for (const std::string_view name : SplitWords(text)) {
        const auto region = std::ranges::find(regionTable, name, &Region::name);
        // One unknown name rejects the whole text, while a repeated name changes nothing.
        if (region == regionTable.end())
            return std::nullopt;
        regions.flags |= region->flag;
    }
    return regions;
}

int HeroMeshHide::GetHideFlagValue(int flags) {
    // Torso and Legs are flags 2 + 32 = 34 and give 3 * 13 = 39.
    int product = 1;
    for (const Region& region : regionTable)
        if (flags & region.flag)
            product *= region.prime;
    return product;
}

int HeroMeshHide::GetHideFlagValue(Regions regions) {
    return GetHideFlagValue(regions.flags);
}

int HeroMeshHide::GetHideFlagValue(std::span<const ItemVisualInstance> visuals) {
    // Flags are joined before multiplying, so two items that both hide the torso give 3 and not 9.
    int flags = 0;
    for (const ItemVisualInstance& worn : visuals)
        if (worn.visual)
            flags |= worn.visual->hideRegions.flags;
    return GetHideFlagValue(flags);
}

void HeroMeshHide::ConfigureRenderer(BodyMeshRenderer& renderer, int hideFlagsValue) {
    Material& material = renderer.OwnMaterial();
    // 1 is the empty product, so masking is switched off when nothing is hidden.
    material.SetKeyword("_USEREGIONMASKING", hideFlagsValue != 1);
    material.values.SetInt("_HideRegions", hideFlagsValue);
}

} // namespace tolvaris
