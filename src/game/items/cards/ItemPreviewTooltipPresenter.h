#pragma once

#include "game/state/Forward.h"
#include "game/ui/tooltips/TooltipPresenterBase.h"

namespace tolvaris {

class ITooltipManager;

class IItemPreviewTooltipView : public virtual ITooltipView {
public:
    virtual void Initialize(const ClientState& clientState, const EvaluatedItem& item,
                            const EvaluatedItem* otherItem) = 0;
};

/// Shows an item's card, that of the item it is compared with, and below them those of the skills that they grant.
class ItemPreviewTooltipPresenter final : public TooltipPresenterBase {
public:
    /// `otherItem` may be null.
    ItemPreviewTooltipPresenter(Ref<IItemPreviewTooltipView> view, ITooltipManager& tooltipManager,
                                const ClientState& clientState, const EvaluatedItem& item,
                                const EvaluatedItem* otherItem);
};

} // namespace tolvaris
