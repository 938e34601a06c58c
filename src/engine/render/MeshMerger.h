#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tolvaris {

class MeshRenderer;

struct MergedMesh {
    MeshPtr mesh;
    MaterialPtr material;
    int sortingOrder = 0;
};

/// Joins the meshes of many renderers, with their colours, into one for each material.
class MeshMerger {
public:
    /// Whether the merged mesh would look the same as the renderer and needs no sorting.
    static bool IsPlainAndOpaque(const MeshRenderer& renderer);

    void Add(const MeshRenderer& renderer, const Mat4& worldToMerged);
    std::vector<MergedMesh> Finish();

private:
    std::vector<std::pair<MergedMesh, MeshData>> parts;
};

} // namespace tolvaris
