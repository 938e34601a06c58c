#include "game/world/camera/MapCameraSnapshot.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void MapCameraSnapshot::DoIt() {
    Log::Info("Doing it!");
    const auto& target = Object().RequireComponent<Camera>().Target();
    if (!target || GetPlatform().DataFolder().empty())
        throw InvalidOperationError("A map snapshot needs a camera with a textureSize, and a data folder.");
    auto& rendering = Scenes().System<RenderSystem>();
    rendering.Render();
    WriteFileSafely(GetPlatform().DataFolder() + "/Content/Maps/test.png",
                    rendering.Device().ReadBack(*target).ToPng());
}

} // namespace tolvaris
