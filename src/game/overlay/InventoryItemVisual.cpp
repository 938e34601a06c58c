/*
 * Fills a card from an item, taking its frame colour and backing from the rarity, and starts its
 * animation. The card then ends itself, after its lifetime or sooner through a fade.
 */
#include "game/overlay/InventoryItemVisual.h"

#include "domain/items/EvaluatedItem.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetTweens.h"
#include "game/art/lookups/ColorLookup.h"
#include "game/art/lookups/ItemIcons.h"
#include "game/art/lookups/ItemImageLookup.h"

namespace tolvaris {

void InventoryItemVisual::SetVisuals(const EvaluatedItem& item) {
    frame->SetColor(colorLookup->GetRarityColor(item.GetRarity()));
    icon->SetSprite(LoadItemIcon(Scenes(), item.Icon()));
    cardBack->SetSprite(itemImageLookup->GetRarityImage(item.GetRarity()));
    PlaySpawnAnimation();
}

void InventoryItemVisual::PlaySpawnAnimation() {
    anim->Play("Spawn");
    Object().DestroyAfter(lifetime);
}

void InventoryItemVisual::MakeWay() {
    // The fade and the wait share one length, so this wait does not cut the fade short.
    TweenFade(group, 0, makeWaySeconds);
    Object().DestroyAfter(makeWaySeconds);
}

} // namespace tolvaris
