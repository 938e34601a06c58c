/*
 * Registers the art component classes with the registry in a single call; a component class added
 * later must be listed here by hand.
 */
#include "game/art/ArtComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "game/art/SliceCounterView.h"
#include "game/art/gradients/GlobalGraphicsManager.h"
#include "game/art/heroes/HeroOutfit.h"
#include "game/art/heroes/HeroVisuals.h"
#include "game/art/icons/ModelIcon.h"
#include "game/art/objects/WorldObjectVisualBase.h"

namespace tolvaris {

void RegisterArtComponents(ComponentRegistry& registry) {
    // BodyMeshRenderer and EquippedItemVisualConfig have no include of their own; they arrive
    // through the other headers.
    registry.Add<BodyMeshRenderer, EquippedItemVisualConfig, GlobalGraphicsManager, HeroHairStyle, HeroOutfit,
                 HeroVisuals, ModelIcon, SliceCounterView, WorldObjectVisualBase>();
}

} // namespace tolvaris
