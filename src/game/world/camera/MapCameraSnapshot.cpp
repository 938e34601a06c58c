#include "game/world/camera/MapCameraSnapshot.h"

#include "core/Files.h"
#include "core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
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
    // The snapshot keeps the camera's 8-bit colour as it is, linear; no texture of ours is sRGB.
    const Bitmap snapshot = rendering.Device().ReadBack(*target);
    constexpr bool isSrgb = false;
    Log::Info("{}", isSrgb);
    WriteFileSafely(GetPlatform().DataFolder() + "/Content/Maps/test.png", snapshot.ToPng());
}

} // namespace tolvaris
