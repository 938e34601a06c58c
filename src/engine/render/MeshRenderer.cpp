/*
 * Turns a mesh with its materials, colour and placement into entries of the render queue. The
 * renderer describes itself in a MeshDraw, which its own Submit draws at once and which another
 * caller of DescribeMesh can keep. Drawing, bounds and the triangles for standing on take their
 * matrix from MeshDraw::MeshToWorld, so they agree on where the mesh is.
 */
#include "engine/render/MeshRenderer.h"

namespace tolvaris {

Mat4 MeshDraw::MeshToWorld(const Mat4& m) const {
    // Scales first and moves after, so the offset itself is not scaled: with scale 2 and offset 1,
    // a vertex at x = 3 lands at x = 7 in the object.
    Mat4 matrix{m[0] * scale.x, m[1] * scale.y, m[2] * scale.z, m * Vec4(offset, 1)};
    if (unmirrors && glm::determinant(glm::mat3(matrix)) < 0)
        matrix[0] = -matrix[0];
    return matrix;
}

void MeshDraw::Submit(RenderQueue& queue) const {
    if (!key.buffer)
        return;
    const Mat4 matrix = MeshToWorld(object->WorldMatrix());
    DrawInstance instance = MakeInstance(matrix, look.color);
    instance.flash = look.flash;
    instance.effects = look.effects;
    const DrawOrder order{sortingOrder, matrix[3]};
    queue.Add(key, instance, order);
    for (const MaterialPtr& extra : extraMaterials)
        if (extra)
            queue.Add({key.buffer, extra.get(), key.overrides}, instance, order);
}

void MeshRenderer::SetMesh(MeshPtr value) {
    mesh = std::move(value);
    ForgetBounds();
    LookChanged();
}

void MeshRenderer::SetMeshPlacement(Vec3 scale, Vec3 position) {
    meshScale = scale;
    offset = position;
    ForgetBounds();
    LookChanged();
}

std::vector<MaterialPtr>& MeshRenderer::ExtraMaterials() {
    // Reported before the caller writes, as changes through the reference go unnoticed: fetch it
    // anew for each change.
    LookChanged();
    return extraMaterials;
}

Mat4 MeshRenderer::MeshToWorld() const {
    return MeshDraw{.scale = meshScale, .offset = offset, .unmirrors = unmirrors}.MeshToWorld(Object().WorldMatrix());
}

void MeshRenderer::Submit(RenderQueue& queue) {
    MeshDraw draw;
    // The qualified name bypasses a derived class's override.
    MeshRenderer::DescribeMesh(draw);
    draw.Submit(queue);
}

bool MeshRenderer::DescribeMesh(MeshDraw& draw) const {
    draw = {.object = &Object(),
            .extraMaterials = extraMaterials,
            .scale = meshScale,
            .offset = offset,
            .look = InstanceAt(Mat4(1)),
            .sortingOrder = sortingOrder,
            .unmirrors = unmirrors};
    // Without a mesh, or when fully transparent, the key keeps no buffer and MeshDraw::Submit adds
    // nothing.
    if (mesh && color.a > 0)
        draw.key = KeyFor(mesh->Buffer());
    return true;
}

std::optional<BoundingSphere> MeshRenderer::WorldBoundsOn(const SceneObject& own) const {
    if (const std::uint32_t version = own.PoseVersion(); version != boundsVersion) {
        worldBounds = mesh ? mesh->Bounds().Transformed(
                                 MeshDraw{.scale = meshScale, .offset = offset, .unmirrors = unmirrors}.MeshToWorld(
                                     own.WorldMatrix()))
                           : BoundingSphere{};
        boundsVersion = version;
    }
    return worldBounds;
}

void MeshRenderer::AppendSolidTriangles(std::vector<Vec3>& corners) const {
    if (mesh)
        tolvaris::AppendSolidTriangles(*mesh, *ChosenMaterial(), MeshToWorld(), corners);
}

void AppendSolidTriangles(const Mesh& mesh, const Material& material, const Mat4& matrix, std::vector<Vec3>& corners) {
    if (material.blend != BlendMode::Opaque || material.shader == "Water")
        return;
    const MeshData& data = mesh.Data();
    // One corner for each index, so vertices that triangles share are repeated.
    for (const std::uint32_t index : data.indices)
        corners.emplace_back(matrix * Vec4(data.vertices[index].position, 1));
}

} // namespace tolvaris
