#pragma once

#include "game/state/Forward.h"

namespace tolvaris {

/// Shows an item's card for as long as the finger that holds its cell stays down.
class IItemPreviewManager {
public:
    virtual ~IItemPreviewManager() = default;

    virtual void Show(EvaluatedItemPtr item) = 0;
    /// `currentItem` may be null.
    virtual void ShowWithComparison(EvaluatedItemPtr selectedItem, EvaluatedItemPtr currentItem) = 0;
    virtual void ShowWithComparisonToCurrentlyEquipped(EvaluatedItemPtr selectedItem) = 0;
    /// Only forgets the preview, which closes by itself.
    virtual void Hide() = 0;
};

} // namespace tolvaris
