/*
 * Gives each body its own copy of its material when it is loaded, so that maps and keywords set
 * for one hero do not show on others. Parts are matched by pointer, inactive ones included, so a
 * part with another material keeps it.
 */
#include "game/art/heroes/BodyMeshRenderer.h"

#include "engine/render/Renderer.h"

namespace tolvaris {

void BodyMeshRenderer::OnLoaded() {
    const MaterialPtr common = material ? material : std::make_shared<Material>();
    material = std::make_shared<Material>(*common);
    for (const Ref<Renderer>& part : Object().GetComponentsInChildren<Renderer>(Inactive::Include))
        if (part->GetMaterial() == common)
            part->SetMaterial(material);
}

} // namespace tolvaris
