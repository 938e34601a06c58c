/*
 * Adds an outline material to the meshes below an object and takes it away again. Enabling only
 * starts a countdown; the update that ends it collects the meshes, and disabling removes the
 * material from them.
 */
#include "authoring/art/OutlineHandler.h"

#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace tolvaris {

void OutlineHandler::CollectOutlineables(bool includeInactive) {
    if (IsDestroyed() || !outlineMaterial)
        return;
    const Inactive inactive = includeInactive ? Inactive::Include : Inactive::Skip;
    for (const Ref<MeshRenderer>& renderer : Object().GetComponentsInChildren<MeshRenderer>(inactive)) {
        if (!renderer->GetMesh())
            continue;
        std::vector<MaterialPtr>& materials = renderer->ExtraMaterials();
        // A repeated call must not add the material twice, but it still refreshes the values
        // below.
        if (std::ranges::find(materials, outlineMaterial) == materials.end())
            materials.push_back(outlineMaterial);
        ShaderValues& values = renderer->Overrides();
        values.SetColor("_OutlineColor", outlineColor);
        values.SetFloat("_OutlineSize", outlineSize);
        values.SetFloat("_OutlineDepthFade", outlineDepthFade);
    }
}

void OutlineHandler::OnEnabled() {
    secondsToWait = 0.1f;
}

void OutlineHandler::OnDisabled() {
    // A mesh may have been switched off since it was outlined, so inactive ones are searched too.
    for (const Ref<MeshRenderer>& renderer : Object().GetComponentsInChildren<MeshRenderer>(Inactive::Include))
        std::erase(renderer->ExtraMaterials(), outlineMaterial);
}

void OutlineHandler::OnUpdate() {
    if (!secondsToWait)
        return;
    *secondsToWait -= DeltaTime();
    if (*secondsToWait > 0)
        return;
    // An empty value means that nothing is pending, so the meshes are collected once for each
    // enabling.
    secondsToWait.reset();
    CollectOutlineables(false);
}

} // namespace tolvaris
