#include "engine/render/Shape.h"

#include "engine/render/RenderLibrary.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {

void Shape::OnLoaded() {
    Scenes().System<ShapeRoster>().shapes.Add(*this);
    ShapeForm form{kind, sides, taper, bevel, hole, seed};
    if (kind == ShapeKind::Capsule) {
        // The caps stay about round at any length, in steps, so that capsules still share meshes.
        constexpr float steps = 8;
        form.bevel = std::max(std::round(InverseLerp(0, size.y, size.x) / 2 * steps), 1.0f) / steps;
    }
    mesh = Library().ShapeMesh(form);
    meshScale = size;
    ForgetBounds();
}

void Shape::OnDestroyed() {
    Scenes().System<ShapeRoster>().shapes.Remove(*this);
    MeshRenderer::OnDestroyed();
}

} // namespace tolvaris
