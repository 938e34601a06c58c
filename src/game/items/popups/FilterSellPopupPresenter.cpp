/*
 * Runs the popup that sells many bag items of one category at once. The ticks live in Preferences
 * rather than in a member: a toggle writes them there, and RefreshFilter then reads them back,
 * updates the view and rebuilds targetItems with their count and gold. OK passes a copy of that
 * list to SellItems, which closes the popup, takes the items out of the inventory, awaits the
 * server's answer and settles the sale.
 */
#include "game/items/popups/FilterSellPopupPresenter.h"

#include "client/IGameClient.h"
#include "core/Arithmetic.h"
#include "core/Enum.h"
#include "core/Text.h"
#include "engine/platform/Preferences.h"
#include "game/items/ItemSale.h"
#include "game/items/popups/FilterSellPopupView.h"
#include "game/state/ClientState.h"
#include "game/state/analytics/IAnalyticsManager.h"
#include "game/state/hero/InventoryState.h"
#include "game/ui/popups/IPopupManager.h"

namespace tolvaris {

namespace {

// One key for all categories, unlike the rarity ticks, which FilterKey stores per category.
constexpr std::string_view usabilityKey = "FilterSell_Usability";

bool Holds(const std::vector<Rarity>& filter, Rarity rarity) {
    return std::ranges::find(filter, rarity) != filter.end();
}

} // namespace

FilterSellPopupPresenter::FilterSellPopupPresenter(IPopupStack& popupStack, Ref<IFilterSellPopupView> view,
                                                   InventoryCategory inventoryCategory, ClientState& clientState,
                                                   IGameClient& client, IAnalyticsManager& analyticsManager,
                                                   Preferences& preferences)
    : PopupPresenterBase(view), popupStack(popupStack), view(view), clientState(clientState), client(client),
      inventoryState(*clientState.inventoryState), inventoryCategory(inventoryCategory),
      analyticsManager(analyticsManager), preferences(preferences) {
    view->SetCategory(inventoryCategory);
    subscriptions += popupStack.outsideClicked.Subscribe(this, &FilterSellPopupPresenter::Close);
    subscriptions += view->cancelClicked.Subscribe(this, &FilterSellPopupPresenter::Close);
    subscriptions += view->okClicked.Subscribe(this, &FilterSellPopupPresenter::OnOkClicked);
    subscriptions += view->toggleRarity.Subscribe(this, &FilterSellPopupPresenter::OnToggleRarity);
    subscriptions += view->toggleUsability.Subscribe(this, &FilterSellPopupPresenter::OnToggleUsability);
    // Builds targetItems from the stored ticks, so the count on display and the list that OK would
    // sell agree from the start.
    RefreshFilter();
}

std::string FilterSellPopupPresenter::FilterKey() const {
    // The category is part of the key, so equipment uses "FilterSell_EquipmentItem" and its ticks
    // never mix with those of another category.
    return "FilterSell_" + EnumName(inventoryCategory);
}

std::vector<Rarity> FilterSellPopupPresenter::LoadFilter() const {
    const std::string stored = preferences.GetString(FilterKey());
    std::vector<Rarity> filter;
    // Names that do not parse as a rarity are dropped, and so are repeats: "Epic,Foo,Epic" gives a
    // list with Epic alone.
    for (const std::string_view name : Split(stored, ','))
        if (const std::optional<Rarity> rarity = ParseEnum<Rarity>(name); rarity && !Holds(filter, *rarity))
            filter.push_back(*rarity);
    return filter;
}

void FilterSellPopupPresenter::SaveFilter(const std::vector<Rarity>& filter) {
    std::string stored;
    // The comma goes in front of every name but the first, which gives the form LoadFilter splits:
    // Trash and Epic become "Trash,Epic".
    for (const Rarity rarity : filter)
        stored += (stored.empty() ? "" : ",") + EnumName(rarity);
    if (stored.empty())
        preferences.DeleteKey(FilterKey());
    else
        preferences.SetString(FilterKey(), stored);
}

bool FilterSellPopupPresenter::ShouldBeSold(const EvaluatedItem& item, const std::vector<Rarity>& filter,
                                            bool shouldSellUnusable) const {
    // An item without a blueprint never counts as unusable, so only a tick for its rarity can
    // select it.
    const bool isUnusable =
        item.blueprint && !item.blueprint->CanBeEquippedByHeroClass(clientState.currentHero->heroClass);
    // The usability tick reaches no higher than Epic. An unusable item of a higher rarity is sold
    // only if that rarity is ticked itself. The comparison relies on the order of the Rarity
    // values.
    return (shouldSellUnusable && isUnusable && item.GetRarity() <= Rarity::Epic) || Holds(filter, item.GetRarity());
}

void FilterSellPopupPresenter::RefreshFilter() {
    const std::vector<Rarity> filter = LoadFilter();
    const bool usability = preferences.GetInt(usabilityKey) == 1;
    view->SetFilter(filter, usability);

    // The stored flag is shared, so it can be on while another category is open. It is ignored
    // there, where the view hides its toggle and the player could not see why items were chosen.
    const bool shouldSellUnusable = usability && inventoryCategory == InventoryCategory::EquipmentItem;
    // Starts afresh because this runs again after every toggle and after a sale. Otherwise items
    // would be listed twice.
    targetItems.clear();
    // Summed in 64 bits, since many int-sized values together can pass the range of an int. The
    // sum is narrowed once, for the view.
    std::int64_t totalGold = 0;
    for (const EvaluatedItemPtr& item : inventoryState.InventoryItemsExclEquipped()) {
        // Worn items are missing from the list walked here, and locked ones are passed over even
        // when their rarity is ticked.
        if (item->Category() == inventoryCategory && !inventoryState.IsItemLocked(item->item->id) &&
            ShouldBeSold(*item, filter, shouldSellUnusable)) {
            targetItems.push_back(item);
            totalGold += item->GoldValue();
        }
    }
    view->SetAmount(static_cast<int>(targetItems.size()), SaturateCast<int>(static_cast<double>(totalGold)));
}

void FilterSellPopupPresenter::OnToggleRarity(Rarity rarity, bool status) {
    std::vector<Rarity> filter = LoadFilter();
    // Either branch leaves at most one entry per rarity, so a repeated report of the same state
    // changes nothing.
    if (!status)
        std::erase(filter, rarity);
    else if (!Holds(filter, rarity))
        filter.push_back(rarity);
    SaveFilter(filter);
    RefreshFilter();
}

void FilterSellPopupPresenter::OnToggleUsability(bool status) {
    preferences.SetInt(usabilityKey, status ? 1 : 0);
    RefreshFilter();
}

void FilterSellPopupPresenter::OnOkClicked() {
    // The flag is raised before the sale starts, so a second click during the closing does not
    // send the same items again.
    if (!std::exchange(hasSold, true))
        Ignore(SellItems(targetItems));
}

void FilterSellPopupPresenter::Close() {
    // Clicks outside are reported by the shared popup stack, so without this test a click meant
    // for a popup on top would close this one too.
    if (HasFocus())
        Ignore(popupStack.Close(this));
}

// Works on its own copy of the list, because RefreshFilter may rebuild targetItems while the
// server's answer is awaited.
Task<> FilterSellPopupPresenter::SellItems(std::vector<EvaluatedItemPtr> items) {
    Close();

    // Since they were counted, a refused equip may have put one of them back on the hero.
    std::erase_if(items, [this](const EvaluatedItemPtr& item) {
        // Looks the item up again by its id and keeps it only if the current object is still among
        // those not worn.
        return !inventoryState.InventoryItemsExclEquipped().Contains(inventoryState.FindItem(item->item->id));
    });
    // With nothing left to sell, neither the analytics event nor the request goes out.
    if (items.empty())
        co_return;

    analyticsManager.TrackFunnelEvent("sell_items");
    std::vector<Guid> itemIds;
    // Ids are gathered and items removed in the same pass, before the await, so the request and
    // the inventory name the same set.
    for (const EvaluatedItemPtr& item : items) {
        itemIds.push_back(item->item->id);
        inventoryState.RemoveFromInventory(item);
    }
    const auto response = co_await client.Inventory().SellItems(clientState.CurrentHeroId(),
                                                                clientState.currentHero->inventoryId, itemIds);
    // Must get exactly the items removed above, together with the answer, since the outcome of the
    // sale is settled from these two. The recount follows, so that it sees the settled inventory.
    SettleSale(items, response, clientState);
    RefreshFilter();
}

Task<Ref<FilterSellPopupPresenter>> ShowFilterSellPopup(IPopupManager& popupManager,
                                                        InventoryCategory inventoryCategory, ClientState& clientState,
                                                        IGameClient& client, IAnalyticsManager& analyticsManager,
                                                        Preferences& preferences) {
    return popupManager.Show<FilterSellPopupView>([&](const auto& view) {
        return MakeRef<FilterSellPopupPresenter>(popupManager, view, inventoryCategory, clientState, client,
                                                 analyticsManager, preferences);
    });
}

} // namespace tolvaris
