/*
 * Shows a vendor's title, message and offers on a sheet that slides in and out, and passes the
 * rows' events on to its own. SetVendor creates the rows from the state given to Initialize, so
 * that call must come first. Later refreshes and purchase effects go to those same rows.
 */
#include "game/items/vendor/VendorPopupView.h"

#include "core/Random.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/BlueprintProvider.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/items/vendor/VendorItemView.h"
#include "game/state/ClientState.h"

namespace tolvaris {

namespace {

constexpr float hiddenY = -1200;

// Drawn anew for each slide, so showing and hiding may differ in length.
float SlideSeconds() {
    return Random::Range(0.2f, 0.3f);
}

} // namespace

void VendorPopupView::OnLoaded() {
    if (closeButton)
        subscriptions += closeButton->clicked.ForwardTo(closeClicked);
}

Task<> VendorPopupView::Show() {
    SetActive(true);
    // Placed below before the first wait, so that the slide starts from there wherever the sheet
    // was left.
    Root().SetLocalPosition({0, hiddenY, 0});
    co_await TweenLocalMoveY(Root(), 0, SlideSeconds()).SetEase(Ease::OutQuad);
}

Task<> VendorPopupView::Hide() {
    // The sheet is switched off only if the tween yields true; otherwise it stays active.
    if (co_await TweenLocalMoveY(Root(), hiddenY, SlideSeconds()).SetEase(Ease::InQuad))
        SetActive(false);
}

void VendorPopupView::SetVendor(const WorldObjectBlueprint& worldObjectBlueprint,
                                const VendorBlueprint& vendorBlueprint) {
    titleLabel->SetText(worldObjectBlueprint.name);
    messageLabel->SetText(vendorBlueprint.message);
    for (const Id<TradeEntryBlueprint> product : vendorBlueprint.products) {
        VendorItemView& row = *items.emplace_back(Instantiate(itemViewPrefab, itemRoot));
        row.Initialize(clientState->blueprintProvider->Get(product), *clientState);
        subscriptions += row.holdStarted.ForwardTo(holdStarted);
        subscriptions += row.buyClicked.ForwardTo(buyClicked);
    }
}

void VendorPopupView::RefreshCostLabels() {
    for (VendorItemView* row : items)
        row->RefreshCostLabels();
}

void VendorPopupView::TriggerPurchaseEffect(const BlueprintPtr<TradeEntryBlueprint>& blueprint) {
    // Finds the first row that holds an equal blueprint pointer; if there is none, no button
    // swells.
    const auto row = std::ranges::find(items, blueprint, [](const auto& each) { return each->Blueprint(); });
    if (row != items.end())
        (*row)->TriggerPurchaseEffect();
    // All rows are refreshed, matched or not, since a cost reserved for one offer can put others
    // out of reach.
    RefreshCostLabels();
}

} // namespace tolvaris
