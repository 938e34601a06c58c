#pragma once

#include "domain/Enums.h"
#include "game/state/Forward.h"
#include "game/ui/popups/PopupPresenterBase.h"

namespace tolvaris {

class IPopupManager;

class IItemSelectedPopupView : public virtual IPopupView {
public:
    /// `otherItem` is what the hero wears in the slot: null, another item, or `item` itself.
    virtual void ShowItems(const EvaluatedItem& item, const EvaluatedItem* otherItem) = 0;
    virtual void SetItemLocked(bool locked) = 0;
    virtual bool EquipInteractable() const = 0;
    virtual void SetEquipInteractable(bool interactable) = 0;

    Event<> lockClicked;
    Event<> equipClicked;
    Event<> sellClicked;
};

/// Asks what to do with an item. The screen that opened it does the deed.
class ItemSelectedPopupPresenter final : public PopupPresenterBase {
public:
    /// `Unequip` is never produced: a worn item's button answers `Equip`.
    enum class Result { Close, Equip, Sell, Unequip, LockToggle };

    ItemSelectedPopupPresenter(IPopupStack& popupStack, Ref<IItemSelectedPopupView> view, const EvaluatedItem& item,
                               const EvaluatedItem* otherItem, const ProgressionState& progressionState,
                               HeroClass heroClass, const InventoryState& inventoryState);

    /// The waiter resumes as the popup begins to close.
    Task<Result> WaitUntilDone() const { return answer.GetTask(); }

private:
    void OnEquipClicked() { Finish(Result::Equip); }
    void OnSellClicked() { Finish(Result::Sell); }
    void OnLockClicked() { Finish(Result::LockToggle); }
    void OnOutsideClicked();
    void Finish(Result result);

    IPopupStack& popupStack;
    const CompletionSource<Result> answer = MakeAnswer(Result::Close);
};

/// `otherItem` is what the hero wears in the item's slot, as the popup takes it.
Task<Ref<ItemSelectedPopupPresenter>> ShowItemSelected(IPopupManager& popupManager, EvaluatedItemPtr item,
                                                       EvaluatedItemPtr otherItem, const ClientState& clientState);

} // namespace tolvaris
