/*
 * Merges plain opaque members into meshes by grid cell and draws those with the batch's own
 * matrix, while other members are submitted singly. A member change only marks the batch stale;
 * the merge waits for the next submit that passes the layer and scale tests.
 */
#include "engine/render/StaticBatch.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <map>

namespace tolvaris {
namespace {

/// Each square of this side is merged, and so culled, by itself.
constexpr float cellSize = 12;

} // namespace

void StaticBatch::Merge() {
    // Merged vertices are relative to the batch, so moving it needs no new merge. The inverse
    // exists because Submit turns away a matrix with a zero determinant.
    const Mat4 worldToLocal = glm::inverse(Object().WorldMatrix());
    std::map<std::pair<float, float>, MeshMerger> cells;
    unmerged.clear();
    for (Renderer* member : members.Items()) {
        const auto* part = dynamic_cast<const MeshRenderer*>(member);
        if (!part || !MeshMerger::IsPlainAndOpaque(*part)) {
            unmerged.push_back(member);
            continue;
        }
        // Height is ignored. Cells are centred on the batch: an x offset of 17 gives 17 / 12,
        // which rounds to cell 1, spanning 6 to 18.
        const Vec3 cell = glm::round((part->Object().Position() - Object().Position()) / cellSize);
        cells[{cell.x, cell.z}].Add(*part, worldToLocal);
    }
    merged.clear();
    for (auto& [cell, merger] : cells)
        std::ranges::move(merger.Finish(), std::back_inserter(merged));
}

void StaticBatch::Submit(RenderQueue& queue) {
    const Mat4& matrix = Object().WorldMatrix();
    if (!queue.View().SeesLayer(Object().Layer()) || glm::determinant(glm::mat3(matrix)) == 0)
        return;
    if (std::exchange(stale, false))
        Merge();
    for (const MergedMesh& part : merged)
        if (const BoundingSphere bounds = part.mesh->Bounds().Transformed(matrix);
            queue.View().SeesSphere(bounds.center, bounds.radius))
            queue.Add({&part.mesh->Buffer(), part.material.get()}, MakeInstance(matrix), {});
    for (Renderer* member : unmerged)
        SubmitIfSeen(*member, queue);
}

} // namespace tolvaris
