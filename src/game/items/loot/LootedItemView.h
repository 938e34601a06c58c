#pragma once

#include "engine/scene/Component.h"

namespace tolvaris {

class Image;
class Label;
class Sprite;

/// One toast of the loot list.
class LootedItemView final : public Component {
public:
    /// An amount of 1 or less is not shown, unless `counted`: a currency or experience is an amount whatever it is.
    void SetupItem(const std::string& name, const Sprite& icon, Color rarityColor, int amount, bool counted = false);

private:
    Ref<Label> itemName;
    Ref<Label> itemAmount;
    Ref<Image> itemIcon;
    Ref<Image> itemFrame;
    Ref<Image> itemBanner;
    SCENE_MEMBERS(LootedItemView, Component, itemName, itemAmount, itemIcon, itemFrame, itemBanner)
};

} // namespace tolvaris
