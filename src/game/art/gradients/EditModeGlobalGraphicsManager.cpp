/*
 * Collects the zone's gradients and path textures into plain fields, falling back to the default
 * pack. Unlike GlobalGraphicsManager::SetPaths, a zone without an override clears the path values
 * instead of keeping the previous ones.
 */
#include "game/art/gradients/EditModeGlobalGraphicsManager.h"

#include "engine/scene/SceneManager.h"

namespace tolvaris {

void EditModeGlobalGraphicsManager::ApplyGraphicsStuff(const SceneManager& scenes) {
    const IZoneGraphics* const zone = scenes.Find<IZoneGraphics>(Inactive::Include);
    gradientPack = zone && zone->Gradients() ? zone->Gradients() : defaultGradientPack;

    const auto paths = zone ? zone->MaterialOverride() : nullptr;
    pathTexture = paths ? paths->effectsTexture : nullptr;
    pathGradients = paths ? paths->mergedGradientTexture : nullptr;
    pathNormalArray = paths ? paths->normalsArray : nullptr;
    pathMinMaxArea = paths ? paths->MinMaxArea() : Vec4(0);
}

} // namespace tolvaris
