#pragma once

#include "protocol/records/RewardDtos.h"
#include "sandbox/Realm.h"

namespace tolvaris::sandbox {

InventoryDto GetInventory(const Realm& realm, const HeroRecord& hero);
std::vector<Guid> GetEquippedItemIds(const Realm& realm, const HeroRecord& hero);
/// Anyone may look at what any hero wears.
std::vector<InventoryItemDto> GetEquippedItems(const Realm& realm, std::int64_t heroId);

/// Takes off what is in the item's way. Both changes drop active skills that the hero no longer has.
EquipmentChangeDto EquipItem(Realm& realm, HeroRecord& hero, Guid itemId);
EquipmentChangeDto UnequipItem(Realm& realm, HeroRecord& hero, Guid itemId);

WalletCurrencyStateDto SellItem(Realm& realm, HeroRecord& hero, std::int64_t inventoryId, Guid itemId);
/// Sells all of them or none.
WalletCurrencyStateDto SellItems(Realm& realm, HeroRecord& hero, std::int64_t inventoryId,
                                 const std::vector<Guid>& itemIds);

ProgressionPurchaseResultDto PurchaseInventoryUpgrade(Realm& realm, HeroRecord& hero,
                                                      Id<InventoryUpgradeBlueprint> currentUpgradeId);

/// A `source` of 0 is the shop. A purchase that does not fit into the inventory is refused.
PurchaseResultDto PurchaseProduct(Realm& realm, HeroRecord& hero, Id<WorldObjectInstanceBlueprint> source,
                                  Id<TradeEntryBlueprint> tradeEntryId);

} // namespace tolvaris::sandbox
