/*
 * Declares the preview manager, in which each way of showing an item ends in ShowWithComparison
 * and the latest preview is remembered.
 */
#pragma once

#include "game/items/IItemPreviewManager.h"
#include "game/ui/tooltips/ITooltipManager.h"

namespace tolvaris {

class ItemPreviewManager final : public IItemPreviewManager {
public:
    ItemPreviewManager(ITooltipManager& tooltipManager, const InventoryState& inventoryState)
        : tooltipManager(tooltipManager), inventoryState(inventoryState) {}

    // A null second item means that there is nothing to compare with.
    void Show(EvaluatedItemPtr item) override { ShowWithComparison(std::move(item), nullptr); }
    void ShowWithComparison(EvaluatedItemPtr selectedItem, EvaluatedItemPtr currentItem) override;
    void ShowWithComparisonToCurrentlyEquipped(EvaluatedItemPtr selectedItem) override;
    void Hide() override { currentItemPreview = {}; }

private:
    // Both references are kept, so their objects must outlive this manager.
    ITooltipManager& tooltipManager;
    const InventoryState& inventoryState;
    Ref<ItemPreviewTooltipPresenter> currentItemPreview;
};

} // namespace tolvaris
