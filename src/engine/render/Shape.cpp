#include "engine/render/Shape.h"

#include "engine/render/RenderLibrary.h"

namespace tolvaris {

void Shape::OnLoaded() {
    ShapeForm form{kind, sides, taper, bevel, hole, seed};
    if (kind == ShapeKind::Capsule) {
        // The caps stay about round at any length, in steps, so that capsules still share meshes.
        constexpr float steps = 8;
        form.bevel = std::max(std::round(InverseLerp(0, size.y, size.x) / 2 * steps), 1.0f) / steps;
    }
    mesh = Library().ShapeMesh(form);
    meshScale = size;
}

} // namespace tolvaris
