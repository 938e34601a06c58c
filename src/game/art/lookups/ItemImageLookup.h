#pragma once

#include "core/Errors.h"
#include "domain/Enums.h"
#include "engine/ui/Sprite.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace tolvaris {

/// The backgrounds of item cells, and what an empty slot shows. The game's is "data/ItemImages".
/// A value that a table lacks gives its first entry.
class ItemImageLookup {
public:
    const Sprite& GetRarityImage(Rarity rarity) const { return EntryOf(rarityImages, static_cast<int>(rarity)); }
    const Sprite& GetSlotImage(ItemSlot slot) const { return EntryOf(slotImages, static_cast<int>(slot)); }
    /// The name of the item icon whose picture stands for an empty slot; `GetSlotImage` where it has none.
    std::string GetSlotIconName(ItemSlot slot) const {
        const auto index = static_cast<std::size_t>(slot);
        return index < slotIcons.size() ? slotIcons[index] : std::string();
    }

private:
    static const Sprite& EntryOf(const std::vector<Sprite>& images, int index) {
        return At(images, HasIndex(images, index) ? index : 0);
    }

    std::vector<Sprite> rarityImages;
    std::vector<Sprite> slotImages;
    std::vector<std::string> slotIcons;

    BOOST_DESCRIBE_CLASS(ItemImageLookup, (), (), (), (rarityImages, slotImages, slotIcons))
};

} // namespace tolvaris
