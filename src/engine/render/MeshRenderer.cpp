#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"

namespace tolvaris {

void MeshRenderer::SetMesh(MeshPtr value) {
    mesh = std::move(value);
    LookChanged();
}

void MeshRenderer::SetMeshPlacement(Vec3 scale, Vec3 position) {
    meshScale = scale;
    offset = position;
    LookChanged();
}

std::vector<MaterialPtr>& MeshRenderer::ExtraMaterials() {
    LookChanged();
    return extraMaterials;
}

Mat4 MeshRenderer::Placed(const Mat4& m) const {
    return {m[0] * meshScale.x, m[1] * meshScale.y, m[2] * meshScale.z, m * Vec4(offset, 1)};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!mesh || color.a <= 0)
        return;
    const Mat4 matrix = MeshToWorld();
    const DrawInstance instance = InstanceAt(matrix);
    const DrawKey key = KeyFor(mesh->Buffer());
    const DrawOrder order{sortingOrder, matrix[3]};
    queue.Add(key, instance, order);
    for (const MaterialPtr& extra : extraMaterials)
        if (extra)
            queue.Add({key.buffer, extra.get(), key.overrides}, instance, order);
}

std::optional<BoundingSphere> MeshRenderer::WorldBounds() const {
    return mesh ? mesh->Bounds().Transformed(MeshToWorld()) : BoundingSphere{};
}

void MeshRenderer::AppendSolidTriangles(std::vector<Vec3>& corners) const {
    if (mesh)
        tolvaris::AppendSolidTriangles(*mesh, *ChosenMaterial(), MeshToWorld(), corners);
}

void AppendSolidTriangles(const Mesh& mesh, const Material& material, const Mat4& matrix, std::vector<Vec3>& corners) {
    if (material.blend != BlendMode::Opaque || material.shader == "Water")
        return;
    const MeshData& data = mesh.Data();
    for (const std::uint32_t index : data.indices)
        corners.emplace_back(matrix * Vec4(data.vertices[index].position, 1));
}

} // namespace tolvaris
