/*
 * Holds gradients by slot and lets a pack inherit from a parent whatever it does not fill itself.
 * Count and lookup both walk up the parents until a pack has none, so the chain must not loop.
 */
#include "game/art/gradients/GradientPack.h"

#include "core/Errors.h"

#include <fmt/format.h>

namespace tolvaris {

void GradientObject::BakeTexture() const {
    constexpr int width = 32;
    // An existing texture is refilled in place, so whoever holds it sees the new colours.
    if (!bakedTexture)
        bakedTexture = std::make_shared<Texture>(TextureSettings{.width = width}, "BakedTexture " + assetName);
    std::array<Color32, width> pixels;
    storedGradient.Sample(pixels);
    bakedTexture->SetPixels(pixels);
}

const TexturePtr& GradientObject::BakeOrGetTexture() const {
    // A gradient changed after the first bake shows only once BakeTexture is called.
    if (!bakedTexture)
        BakeTexture();
    return bakedTexture;
}

std::string GradientSlots::GetSlotName(int slot) const {
    const bool isNamed = HasIndex(gradientSlotNames, slot) && !At(gradientSlotNames, slot).empty();
    return isNamed ? At(gradientSlotNames, slot) : fmt::format("Slot {}", slot);
}

void GradientPack::OnLoaded() {
    // The exchange empties `slots`, so a second call adds nothing.
    for (const Slot& slot : std::exchange(slots, {}))
        At(gradientObjects, slot.index) = std::make_shared<GradientObject>(slot);
}

int GradientPack::GetGradientCount() const {
    // With 3 slots here and 5 in the parent the count is 5, and slots 3 and 4 come from the
    // parent.
    return std::max(static_cast<int>(gradientObjects.size()), parent ? parent->GetGradientCount() : 0);
}

GradientObjectPtr GradientPack::GetGradient(int index) const {
    if (HasIndex(gradientObjects, index) && At(gradientObjects, index))
        return At(gradientObjects, index);
    return parent ? parent->GetGradient(index) : nullptr;
}

} // namespace tolvaris
