#pragma once

#include "core/Event.h"
#include "domain/Enums.h"
#include "game/state/Forward.h"

namespace tolvaris {

class IInventoryItemView : public virtual RefCounted {
public:
    Event<> clicked;
    Event<> holdStarted;
    Event<> holdEnded;

    /// Leaves the status marks and the badge as they are.
    virtual void Clear() = 0;
    /// Leaves the lock, the status marks and the badge as they are.
    virtual void SetItem(EvaluatedItemPtr item, bool spawnWithAnimation) = 0;
    virtual void SetSlot(ItemSlot slot) = 0;
    virtual void SetStatus(bool higherItemPower, bool isUnequippable) = 0;
    /// Null while the cell is empty.
    virtual const EvaluatedItemPtr& Item() const = 0;
};

} // namespace tolvaris
