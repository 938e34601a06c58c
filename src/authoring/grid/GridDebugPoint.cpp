#include "authoring/grid/GridDebugPoint.h"

#include "engine/render/MeshRenderer.h"

namespace tolvaris {

void GridDebugPoint::SetColor(Color color) {
    const Vec4 change = (color - currentColor).ToVec4();
    MeshRenderer* const renderer = GetComponent<MeshRenderer>();
    if (glm::dot(change, change) < 9.9999994e-11f || !renderer)
        return;
    renderer->Overrides().SetColor("_Color", color);
    // Without a material of its own it would change that of every plain shape.
    (renderer->GetMaterial() ? *renderer->GetMaterial() : renderer->OwnMaterial()).depthTest = false;
    currentColor = color;
}

} // namespace tolvaris
