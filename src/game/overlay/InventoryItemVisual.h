#pragma once

#include "domain/Forward.h"
#include "engine/scene/Component.h"

namespace tolvaris {

class Animator;
class CanvasGroup;
class ColorLookup;
class Image;
class ItemImageLookup;

/// The small card that flies over the hero button for a new item. Its template is "items/ItemVisual".
class InventoryItemVisual final : public Component {
public:
    /// Also plays the animation.
    void SetVisuals(const EvaluatedItem& item);
    /// The card destroys itself afterwards.
    void PlaySpawnAnimation();
    /// Fades out at once, so that the next card rises alone instead of over this one as it sinks back.
    void MakeWay();

private:
    Ref<Image> frame;
    Ref<Image> icon;
    Ref<Image> cardBack;
    std::shared_ptr<const ColorLookup> colorLookup;
    std::shared_ptr<const ItemImageLookup> itemImageLookup;
    Ref<Animator> anim;
    float lifetime = 0;
    Ref<CanvasGroup> group;
    float makeWaySeconds = 0;
    SCENE_MEMBERS(InventoryItemVisual, Component, frame, icon, cardBack, colorLookup, itemImageLookup, anim, lifetime,
                  group, makeWaySeconds)
};

} // namespace tolvaris
