#pragma once

#include "domain/Enums.h"
#include "domain/Forward.h"
#include "engine/scene/Component.h"
#include "game/art/gradients/GradientPack.h"
#include "game/art/heroes/HeroMeshHide.h"

namespace tolvaris {

BOOST_DEFINE_ENUM_CLASS(HeroHolsterSlot, Back, Hip)

/// On the root of an item's model: how it is carried.
class EquippedItemVisualConfig final : public Component {
public:
    HeroHolsterSlot holsterSlot = HeroHolsterSlot::Back;
    /// The child that sits on the holster slot. Without one the model's origin does.
    OptionalRef<SceneObject> holsterRoot;
    /// The model has a Skin, which follows the hero's skeleton.
    bool mimicPlayerAnimation = false;

    SCENE_MEMBERS(EquippedItemVisualConfig, Component, holsterSlot, holsterRoot, mimicPlayerAnimation)
};

/// How an item shows on its wearer: models at its slot, and layers painted onto the body. All are optional.
struct ItemVisual : NamedAsset {
    ItemSlot slot = ItemSlot::None;
    Template<EquippedItemVisualConfig> mainMesh;
    Template<EquippedItemVisualConfig> secondaryMesh;
    TexturePtr texture;
    TexturePtr normal;
    TexturePtr effects;
    bool effectsUseMask = false;
    /// Recolours `texture`, unless the item's modifier has a gradient.
    GradientObjectPtr gradient;
    bool hideHead = false;
    bool hideHair = false;
    HeroMeshHide::Regions hideRegions;
    /// Mages wear only the secondary mesh, and the other classes only the main one.
    bool useSecondaryMeshForMage = false;

    const std::string& Key() const { return assetName; }
};
BOOST_DESCRIBE_STRUCT(ItemVisual, (NamedAsset),
                      (slot, mainMesh, secondaryMesh, texture, normal, effects, effectsUseMask, gradient, hideHead,
                       hideHair, hideRegions, useSecondaryMeshForMage))

/// One worn item with its look.
struct ItemVisualInstance {
    std::shared_ptr<const ItemVisual> visual;
    std::shared_ptr<const InventoryItem> item;
    HeroClass heroClass = HeroClass::Warrior;
};

} // namespace tolvaris
