#pragma once

#include "engine/render/MeshMerger.h"
#include "engine/render/RenderGroup.h"

namespace tolvaris {

/// Draws parts that never move relative to its object as a few merged meshes, all on the object's layer.
/// Switching a part on or off or recolouring it merges them anew.
class StaticBatch : public RenderGroup {
public:
    void Submit(RenderQueue& queue) override;

private:
    void OnMemberChanged() override { stale = true; }
    void Merge();

    std::vector<MergedMesh> merged;
    std::vector<Renderer*> unmerged;
    bool stale = true;
};

} // namespace tolvaris
