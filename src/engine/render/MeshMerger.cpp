/*
 * Gathers renderers' triangles into one growing MeshData per material, then turns each into a
 * shared mesh. Add does not ask IsPlainAndOpaque itself; that choice is the caller's.
 */
#include "engine/render/MeshMerger.h"

#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace tolvaris {

bool MeshMerger::IsPlainAndOpaque(const MeshRenderer& renderer) {
    return renderer.mesh && renderer.overrides.IsEmpty() && renderer.extraMaterials.empty() && renderer.dissolve == 0 &&
           renderer.ChosenMaterial()->blend == BlendMode::Opaque;
}

void MeshMerger::Add(const MeshRenderer& renderer, const Mat4& worldToMerged) {
    if (!renderer.mesh)
        return;
    const MaterialPtr& material = renderer.ChosenMaterial();
    // Materials match by pointer, so equal copies stay apart. The first renderer of a material
    // sets the part's sorting order.
    auto part = std::ranges::find_if(parts, [&](const auto& known) { return known.first.material == material; });
    if (part == parts.end())
        part = parts.insert(part, {{nullptr, material, renderer.sortingOrder}, {}});
    part->second.Append(renderer.mesh->Data(), worldToMerged * renderer.MeshToWorld(), renderer.color, renderer.glow);
}

std::vector<MergedMesh> MeshMerger::Finish() {
    std::vector<MergedMesh> merged;
    // The exchange leaves the merger empty, ready to gather anew.
    for (auto& [result, data] : std::exchange(parts, {}))
        merged.push_back({std::make_shared<Mesh>(std::move(data)), result.material, result.sortingOrder});
    return merged;
}

} // namespace tolvaris
