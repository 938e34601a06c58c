#pragma once

#include "domain/items/InventoryItem.h"
#include "domain/player/Progression.h"
#include "domain/player/Wallet.h"

namespace tolvaris {

/// What the server changed when it applied a reward.
struct AppliedReward {
    std::vector<WalletCurrencyState> updatedCurrencies;
    std::vector<Progression> updatedProgression;
    InventoryItemList addedItems;
    /// Existing stacks whose count changed.
    InventoryItemList updatedItems;
    /// The stack units gained.
    InventoryItemList gainedStackItems;
    /// What did not fit into the inventory.
    InventoryItemList missedItems;
};

} // namespace tolvaris
