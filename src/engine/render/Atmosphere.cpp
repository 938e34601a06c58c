/*
 * Enters an atmosphere in the render system's list when it is enabled and erases its pointer when
 * disabled.
 */
#include "engine/render/Atmosphere.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void Atmosphere::OnEnabled() {
    Scenes().System<RenderSystem>().atmospheres.push_back(this);
}

void Atmosphere::OnDisabled() {
    std::erase(Scenes().System<RenderSystem>().atmospheres, this);
}

} // namespace tolvaris
