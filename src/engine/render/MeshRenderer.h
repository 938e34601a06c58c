#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

#include <span>

namespace tolvaris {

/// What drawing a mesh at an object takes, but for the object's pose: a model reads one from each of its meshes
/// after a change, so that drawing them need not look at the renderers.
struct MeshDraw {
    const SceneObject* object = nullptr;
    /// Without a buffer there is nothing to draw.
    DrawKey key;
    /// The mesh is drawn once more with each that is set.
    std::span<const MaterialPtr> extraMaterials;
    Vec3 scale{1};
    Vec3 offset{0};
    /// The colours of the instance.
    DrawInstance look{};
    int sortingOrder = 0;
    /// Turns a mirrored mesh back around its x axis, so that its inside is not shown.
    bool unmirrors = false;

    /// Where the mesh is, for an object at `objectMatrix`.
    Mat4 MeshToWorld(const Mat4& objectMatrix) const;
    void Submit(RenderQueue& queue) const;
};

/// Draws a mesh at its object.
class MeshRenderer : public Renderer {
public:
    const MeshPtr& GetMesh() const { return mesh; }
    void SetMesh(MeshPtr value);
    /// Scales and moves the mesh within its object; the children are not affected.
    void SetMeshPlacement(Vec3 scale, Vec3 position);
    /// The mesh is drawn once more with each of these, as for an outline.
    std::vector<MaterialPtr>& ExtraMaterials();
    Mat4 MeshToWorld() const;

    void Submit(RenderQueue& queue) override;
    bool DescribeMesh(MeshDraw& draw) const override;
    /// Worked out again only after the mesh, its placement or the object's world pose changed.
    std::optional<BoundingSphere> WorldBounds() const override { return WorldBoundsOn(Object()); }
    /// The same, given the renderer's own object, which a walk over many shapes may hold already: then it reads only
    /// the line of the mesh and its placement of the renderer.
    std::optional<BoundingSphere> WorldBoundsOn(const SceneObject& own) const;
    /// Starts loading the line that WorldBounds reads beside the component's first, for a loop over many shapes to do
    /// a few ahead.
    void PrefetchBounds() const { __builtin_prefetch(&boundsVersion); }
    void AppendSolidTriangles(std::vector<Vec3>& corners) const override;

protected:
    bool JoinsGroups() const override { return true; }

    MeshPtr mesh;
    Vec3 meshScale{1};
    Vec3 offset{0};

private:
    // On the line of the mesh and its placement: a walk over many shapes' bounds reads one line of each beside the
    // component's first, whether their objects moved or not, and while they did not, no line of the object's matrix.
    /// `WorldBounds` for the object's `PoseVersion` in `boundsVersion`; 0 while unknown, which no version read is.
    mutable BoundingSphere worldBounds;
    mutable std::uint32_t boundsVersion = 0;

protected:
    /// For meshes that are symmetric in x, whose mirror image is the same but for showing its inside.
    bool unmirrors = false;

    /// To be called after setting `mesh`, `meshScale`, `offset` or `unmirrors` other than through the setters.
    void ForgetBounds() { boundsVersion = 0; }

private:
    friend class MeshMerger;

    std::vector<MaterialPtr> extraMaterials;

    SCENE_MEMBERS(MeshRenderer, Renderer, offset)
};

/// Adds the corners of a mesh's triangles if the material is one that can be stood on.
void AppendSolidTriangles(const Mesh& mesh, const Material& material, const Mat4& matrix, std::vector<Vec3>& corners);

} // namespace tolvaris
