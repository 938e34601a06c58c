#pragma once

#include "engine/render/Renderer.h"

namespace tolvaris {

/// Draws a mesh at its object.
class MeshRenderer : public Renderer {
public:
    const MeshPtr& GetMesh() const { return mesh; }
    void SetMesh(MeshPtr value);
    /// Scales and moves the mesh within its object; the children are not affected.
    void SetMeshPlacement(Vec3 scale, Vec3 position);
    /// The mesh is drawn once more with each of these, as for an outline.
    std::vector<MaterialPtr>& ExtraMaterials();
    virtual Mat4 MeshToWorld() const { return Placed(Object().WorldMatrix()); }

    void Submit(RenderQueue& queue) override;
    std::optional<BoundingSphere> WorldBounds() const override;
    void AppendSolidTriangles(std::vector<Vec3>& corners) const override;

protected:
    bool JoinsGroups() const override { return true; }
    Mat4 Placed(const Mat4& objectMatrix) const;

    MeshPtr mesh;
    Vec3 meshScale{1};
    Vec3 offset{0};

private:
    friend class MeshMerger;

    std::vector<MaterialPtr> extraMaterials;

    SCENE_MEMBERS(MeshRenderer, Renderer, offset)
};

/// Adds the corners of a mesh's triangles if the material is one that can be stood on.
void AppendSolidTriangles(const Mesh& mesh, const Material& material, const Mat4& matrix, std::vector<Vec3>& corners);

} // namespace tolvaris
