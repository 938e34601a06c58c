#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/NamedAsset.h"
#include "game/art/gradients/Gradient.h"

namespace tolvaris {

/// One gradient as an asset.
struct GradientObject : NamedAsset {
    Gradient storedGradient;
    /// 32 by 1 pixels, made by the first bake.
    mutable TexturePtr bakedTexture;

    void BakeTexture() const;
    const TexturePtr& BakeOrGetTexture() const;
};
BOOST_DESCRIBE_STRUCT(GradientObject, (NamedAsset), (storedGradient))

using GradientObjectPtr = std::shared_ptr<const GradientObject>;

inline constexpr std::size_t gradientSlotCount = 256;

/// What the slots of a family of packs are for.
struct GradientSlots : NamedAsset {
    std::vector<std::string> gradientSlotNames = std::vector<std::string>(gradientSlotCount);

    /// "Slot 7" for one without a name.
    std::string GetSlotName(int slot) const;
};
BOOST_DESCRIBE_STRUCT(GradientSlots, (NamedAsset), (gradientSlotNames))

/// Numbered gradients, which shaders see as the layers of a texture array. An empty slot falls back on the parent.
struct GradientPack : NamedAsset {
    /// How a data file fills a slot: `<slot index="3" assetName="Grass" storedGradient="..."/>`.
    struct Slot : GradientObject {
        int index = 0;
        BOOST_DESCRIBE_CLASS(Slot, (GradientObject), (index), (), ())
    };

    std::shared_ptr<const GradientSlots> slotsParent;
    std::shared_ptr<const GradientPack> parent;
    std::vector<GradientObjectPtr> gradientObjects = std::vector<GradientObjectPtr>(gradientSlotCount);
    /// Made by `GradientBaker::BakePack`.
    mutable TexturePtr bakedArray;
    /// Moved into `gradientObjects` when the file has been read.
    std::vector<Slot> slots;

    void OnLoaded();

    int GetGradientCount() const;
    /// Null when no pack of the chain has it.
    GradientObjectPtr GetGradient(int index) const;
};
BOOST_DESCRIBE_STRUCT(GradientPack, (NamedAsset), (slotsParent, parent, slots))

using GradientPackPtr = std::shared_ptr<const GradientPack>;

} // namespace tolvaris
