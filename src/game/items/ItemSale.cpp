/*
 * Finishes a sale from the server's response: a refusal restores the items, a success removes them
 * for good and updates the wallet.
 */
#include "game/items/ItemSale.h"

#include "game/state/ClientState.h"
#include "game/state/hero/InventoryState.h"
#include "game/state/hero/WalletState.h"
#include "protocol/Conversions.h"

namespace tolvaris {

void SettleSale(const std::vector<EvaluatedItemPtr>& items, const Response<WalletCurrencyStateDto>& response,
                ClientState& clientState) {
    InventoryState& inventory = *clientState.inventoryState;
    if (!response.status.IsSuccessful()) {
        for (const EvaluatedItemPtr& item : items)
            inventory.AddToInventory(item->item);
        return;
    }

    // A reload that was under way may have brought them back.
    for (const EvaluatedItemPtr& item : items)
        inventory.RemoveFromInventory(item);
    // A success may arrive without a currency state; the items still go, and the wallet keeps its
    // present value.
    if (response.result)
        clientState.walletState->UpdateCurrency(ToDomain(*response.result));
}

} // namespace tolvaris
