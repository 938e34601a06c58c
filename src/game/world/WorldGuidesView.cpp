/*
 * Once per late update, finds the components of six types through the scene manager and has each
 * add its guide shapes to the render system's debug lines.
 */
#include "game/world/WorldGuidesView.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/world/camera/CameraRig.h"
#include "game/world/heroes/HeroView.h"
#include "game/world/interaction/WorldInteractionView.h"
#include "game/world/objects/Aggro.h"
#include "game/world/objects/WorldObjectMovement.h"
#include "game/world/portals/PortalView.h"

namespace tolvaris {
namespace {

// Guided must offer a DrawGuides that takes the debug lines; a further type needs that method and
// its own call in OnLateUpdate.
template <class Guided>
void DrawGuidesOf(SceneManager& scenes) {
    for (const Ref<Guided>& component : scenes.FindAll<Guided>())
        component->DrawGuides(scenes.System<RenderSystem>().GetDebugLines());
}

} // namespace

void WorldGuidesView::OnLateUpdate() {
    DrawGuidesOf<Aggro>(Scenes());
    DrawGuidesOf<CameraRig>(Scenes());
    DrawGuidesOf<HeroView>(Scenes());
    DrawGuidesOf<PortalView>(Scenes());
    DrawGuidesOf<WorldInteractionView>(Scenes());
    DrawGuidesOf<WorldObjectMovement>(Scenes());
}

} // namespace tolvaris
