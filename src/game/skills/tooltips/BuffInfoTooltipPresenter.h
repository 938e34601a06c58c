/*
 * Drives a buff's tooltip from the constructor alone: creating the presenter fills the view and
 * shows it.
 */
#pragma once

#include "domain/Forward.h"
#include "game/ui/tooltips/TooltipPresenterBase.h"

namespace tolvaris {

class IBuffInfoTooltipView : public virtual ITooltipView {
public:
    virtual void Initialize(const CombatBuffBlueprint& blueprint) = 0;
};

/// Shows a buff's card until the finger is lifted.
class BuffInfoTooltipPresenter final : public TooltipPresenterBase {
public:
    BuffInfoTooltipPresenter(const Ref<IBuffInfoTooltipView>& view, const CombatBuffBlueprint& blueprint)
        : TooltipPresenterBase(view) {
        // Filled before it is shown, so that the card comes up with its buff.
        view->Initialize(blueprint);
        ShowUntilRelease();
    }
};

} // namespace tolvaris
