/*
 * Shows a flat picture through the inherited mesh path: loading picks a unit plane or quad, the
 * size becomes the mesh placement, and a texture overrides the material's "_MainTex". Sprites that
 * lie or stand are submitted as plain meshes, while camera-facing ones get a matrix worked out for
 * each view.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderLibrary.h"
#include "engine/render/RenderQueue.h"

namespace tolvaris {

void SpriteRenderer::OnLoaded() {
    mesh = Library().ShapeMesh({facing == SpriteFacing::Up ? ShapeKind::Plane : ShapeKind::Quad});
    // Both setters are fed their own members, so that loaded values reach the placement and the
    // overrides.
    SetSize(size);
    SetTexture(texture);
}

void SpriteRenderer::SetSize(Vec2 value) {
    size = value;
    // The height fills y and z because the plane spans x-z and the quad x-y: {2, 3} becomes {2, 3,
    // 3}.
    SetMeshPlacement({size.x, size.y, size.y}, offset);
}

void SpriteRenderer::SetTexture(std::shared_ptr<Texture> value) {
    texture = std::move(value);
    if (texture)
        overrides.SetTexture("_MainTex", texture);
    else
        overrides.Remove("_MainTex");
    LookChanged();
}

const MaterialPtr& SpriteRenderer::UsualMaterial() const {
    return Library().SpriteMaterial(shape, additive);
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    if (facing != SpriteFacing::Camera)
        return MeshRenderer::Submit(queue);
    const Mat4 placed = MeshToWorld();
    // The column lengths keep the world width and height but drop the object's own turn.
    const Mat4 matrix = queue.View().Billboard(placed[3], {glm::length(placed[0]), glm::length(placed[1])});
    queue.Add(KeyFor(mesh->Buffer()), InstanceAt(matrix), {sortingOrder, placed[3]});
}

bool SpriteRenderer::DescribeMesh(MeshDraw& draw) const {
    // One that faces the camera turns with it.
    return facing != SpriteFacing::Camera && MeshRenderer::DescribeMesh(draw);
}

BlobShadow::BlobShadow() {
    shape = SpriteShape::Shadow;
    facing = SpriteFacing::Up;
    color = Color::FromRgb(0x14243c, 0.34f);
    // Above the roads and patches that lie on the ground.
    offset.y = 0.16f;
    sortingOrder = -100;
}

} // namespace tolvaris
