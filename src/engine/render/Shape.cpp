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

Mat4 Shape::MeshToWorld() const {
    Mat4 matrix = MeshRenderer::MeshToWorld();
    // A mirrored mesh would show its inside. Primitives are symmetric in x, so mirroring that back is not seen.
    if (glm::determinant(glm::mat3(matrix)) < 0)
        matrix[0] = -matrix[0];
    return matrix;
}

} // namespace tolvaris
