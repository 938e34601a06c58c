/*
 * Declares the bulk sale popup as a pair: a view interface that reports clicks through events and
 * is told what to show, and a presenter that holds the rules. The presenter reacts to each event
 * by changing the stored filter, starting the sale or closing, and answers through the view's
 * setters.
 */
#pragma once

#include "domain/Enums.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;
class Preferences;

class IFilterSellPopupView : public virtual IPopupView {
public:
    Event<> okClicked;
    Event<> cancelClicked;
    // Carries the rarity and whether it is now ticked.
    Event<Rarity, bool> toggleRarity;
    Event<bool> toggleUsability;

    virtual void SetAmount(int numberOfItems, int totalGold) = 0;
    virtual void SetCategory(InventoryCategory category) = 0;
    /// Raises no event.
    virtual void SetFilter(const std::vector<Rarity>& filter, bool usability) = 0;
};

/// Sells all items of one category that match the ticked rarities, which are kept on the device.
class FilterSellPopupPresenter final : public PopupPresenterBase {
public:
    FilterSellPopupPresenter(IPopupStack& popupStack, Ref<IFilterSellPopupView> view,
                             InventoryCategory inventoryCategory, ClientState& clientState, IGameClient& client,
                             IAnalyticsManager& analyticsManager, Preferences& preferences);

private:
    std::string FilterKey() const;
    std::vector<Rarity> LoadFilter() const;
    void SaveFilter(const std::vector<Rarity>& filter);
    // Judges rarity and usability alone. Category, lock and worn state are tested by RefreshFilter
    // before it calls this.
    bool ShouldBeSold(const EvaluatedItem& item, const std::vector<Rarity>& filter, bool shouldSellUnusable) const;
    void RefreshFilter();

    void OnToggleRarity(Rarity rarity, bool status);
    void OnToggleUsability(bool status);
    void OnOkClicked();
    void Close();
    /// Outlives the popup. The items leave the bag at once, and come back if the server refuses.
    Task<> SellItems(std::vector<EvaluatedItemPtr> items);

    // The services and the state are held by reference, so they must outlive the presenter and
    // also a sale that is still waiting for its answer.
    IPopupStack& popupStack;
    Ref<IFilterSellPopupView> view;
    ClientState& clientState;
    IGameClient& client;
    InventoryState& inventoryState;
    InventoryCategory inventoryCategory;
    IAnalyticsManager& analyticsManager;
    Preferences& preferences;

    // What OK would sell. Only RefreshFilter changes it, together with the amounts on display.
    std::vector<EvaluatedItemPtr> targetItems;
    // Never reset, so one popup starts at most one sale.
    bool hasSold = false;
};

Task<Ref<FilterSellPopupPresenter>> ShowFilterSellPopup(IPopupManager& popupManager,
                                                        InventoryCategory inventoryCategory, ClientState& clientState,
                                                        IGameClient& client, IAnalyticsManager& analyticsManager,
                                                        Preferences& preferences);

} // namespace tolvaris
