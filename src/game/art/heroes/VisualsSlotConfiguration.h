#pragma once

#include "game/art/heroes/ItemVisual.h"

namespace tolvaris {

class HeroVisualsTextures;

namespace ItemModifierToGradientMapping {

/// The slot of the heroes' gradient pack that recolours items with this modifier, if any.
std::optional<int> GradientIndexOf(std::int64_t modifierId);

} // namespace ItemModifierToGradientMapping

/// The two places on a hero where one slot's models go, and the models that are there.
struct VisualsSlotConfiguration {
    /// A model for a missing root is not shown.
    OptionalRef<SceneObject> primaryRoot;
    OptionalRef<SceneObject> secondaryRoot;
    Ref<EquippedItemVisualConfig> primaryInstance;
    Ref<EquippedItemVisualConfig> secondaryInstance;

    SceneObject* LeftRoot() const { return primaryRoot; }
    SceneObject* RightRoot() const { return secondaryRoot; }

    void ClearPrimary();
    void ClearSecondary();
    void ClearExisting();

    /// Attaches the visual's models and paints its layers. A holstered item replaces only the models that it has, so
    /// that a sword and a shield can share the back. Each pointer may be null.
    void Update(const ItemVisual* visual, const InventoryItem* item, HeroVisualsTextures* visualsTextures,
                bool holstered, const GradientPack* heroGradientPack, HeroClass heroClass);
};
BOOST_DESCRIBE_STRUCT(VisualsSlotConfiguration, (), (primaryRoot, secondaryRoot))

} // namespace tolvaris
