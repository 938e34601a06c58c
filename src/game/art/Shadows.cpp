/*
 * Switches every BlobShadow found under a model on or off; `inactive` decides whether switched-off
 * objects are searched too.
 */
#include "game/art/Shadows.h"

#include "engine/render/SpriteRenderer.h"

namespace tolvaris {

void SetShadowCasting(const SceneObject& model, bool casts, Inactive inactive) {
    for (const Ref<BlobShadow>& shadow : model.GetComponentsInChildren<BlobShadow>(inactive))
        shadow->SetEnabled(casts);
}

} // namespace tolvaris
