/*
 * Declares the inventory cell, with its bound widgets and art lookups on one side and its current
 * slot and item on the other. Callers that know only IInventoryItemView can fill and clear it,
 * while the lock and the pip badge are reached through this class.
 */
#pragma once

#include "domain/Enums.h"
#include "engine/scene/Component.h"
#include "game/items/IInventoryItemView.h"
#include "game/state/Forward.h"

namespace tolvaris {

class ColorLookup;
class HoldButton;
class Image;
class ItemImageLookup;
class Label;
class PipBadgeView;

/// One item as a square tile. Its template is "items/ItemCell".
class InventoryItemView final : public Component, public IInventoryItemView {
public:
    void Clear() override;
    void SetItem(EvaluatedItemPtr newItem, bool spawnWithAnimation) override;
    /// An empty cell shows its slot's placeholder.
    void SetSlot(ItemSlot value) override;
    void SetStatus(bool higherItemPower, bool isUnequippable) override;
    // Returns the member itself, so a caller that needs the item beyond the next SetItem or Clear
    // must copy the pointer.
    const EvaluatedItemPtr& Item() const override { return item; }

    // Stays None until SetSlot is called; SetItem and Clear do not alter it.
    ItemSlot Slot() const { return slot; }
    void SetIsLocked(bool locked);
    PipBadgeView& PipBadge() const { return *pipBadge; }

private:
    void OnLoaded() override;

    Ref<Label> label;
    Ref<Image> slotIcon;
    Ref<HoldButton> button;
    Ref<Image> frameImage;
    Ref<Image> backgroundImage;
    Ref<Image> icon;
    std::shared_ptr<const ColorLookup> colorLookup;
    std::shared_ptr<const ItemImageLookup> itemImageLookup;
    // Tints both the frame and the background while there is no item.
    Color emptyColor;
    /// What pops into place when an item arrives.
    Ref<SceneObject> tile;
    // Length of the pop that SetItem plays when asked for an animation.
    float spawnSeconds = 0;
    Ref<Image> upgrade;
    Ref<Image> unequippable;
    Ref<Image> lockIcon;
    Ref<PipBadgeView> pipBadge;
    SCENE_MEMBERS(InventoryItemView, Component, label, slotIcon, button, frameImage, backgroundImage, icon, colorLookup,
                  itemImageLookup, emptyColor, tile, spawnSeconds, upgrade, unequippable, lockIcon, pipBadge)

    ItemSlot slot = ItemSlot::None;
    EvaluatedItemPtr item;
};

} // namespace tolvaris
