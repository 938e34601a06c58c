#pragma once

#include "game/state/Forward.h"
#include "protocol/Response.h"

#include <vector>

namespace tolvaris {

struct WalletCurrencyStateDto;

/// Ends a sale whose items left the bag when it was asked for: books the price, or puts them back on a refusal.
/// The status alone says whether they are sold.
void SettleSale(const std::vector<EvaluatedItemPtr>& items, const Response<WalletCurrencyStateDto>& response,
                ClientState& clientState);

} // namespace tolvaris
