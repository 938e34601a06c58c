/*
 * Hides a zone as soon as it is created and passes its gradients and material paths to the global
 * graphics, if there are any.
 */
#include "game/world/zones/ZoneController.h"

#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/art/gradients/GlobalGraphicsManager.h"

namespace tolvaris {

void ZoneController::OnCreated() {
    // The zone stays hidden until ZoneLoadingManager applies the wanted visibility, after
    // Initialize.
    Hide();
    ApplyZoneGraphics();
}

void ZoneController::ApplyZoneGraphics() const {
    auto* graphics = Scenes().Find<GlobalGraphicsManager>(Inactive::Include);
    if (!graphics)
        return;
    graphics->SetGradientPack(gradients);
    graphics->SetPaths(materialOverride.get());

    // The next start paints its first screen with this pack.
    if (const auto& pack = graphics->CurrentGradientPack()) {
        Preferences& preferences = GetPlatform().GetPreferences();
        // Stores the name of the pack in use, which need not be this zone's own.
        preferences.SetString("LastZoneGradient", pack->assetName);
        preferences.Save();
    }
}

Task<> ZoneController::Initialize(BlueprintPtr<ZoneBlueprint> zone) {
    blueprint = std::move(zone);
    return {};
}

} // namespace tolvaris
