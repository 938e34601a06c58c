/*
 * Ties three currency views to their wallet entries through presenters, which this view owns until
 * it is destroyed, and slides the bar sideways.
 */
#include "game/overlay/TopCurrencyView.h"

#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ClientState.h"
#include "game/ui/bars/CurrencyItemView.h"

namespace tolvaris {

void TopCurrencyView::Initialize(const ClientState& clientState, const IServerTime& serverTime) {
    const auto present = [&](CurrencyItemView* view, Id<CurrencyBlueprint> id) {
        return MakeRef<CurrencyItemPresenter>(view, clientState.walletState->Get(id),
                                              clientState.blueprintProvider->Get(id), serverTime);
    };
    presenters = {present(energy, CurrencyBlueprint::Energy), present(gold, CurrencyBlueprint::Gold),
                  present(gems, CurrencyBlueprint::Gems)};
    // Last, so that the bar appears with its presenters already made.
    root->SetActive(true);
}

void TopCurrencyView::SlideTo(float widths) {
    // For a bar 400 wide, 0.5 widths gives x = 200 when visible and 2 widths gives 800 when
    // hidden.
    TweenLocalMoveX(root, widths * root->Size().x, 0.6f);
}

} // namespace tolvaris
