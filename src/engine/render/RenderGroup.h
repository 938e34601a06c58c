#pragma once

#include "engine/render/MeshRenderer.h"

namespace tolvaris {

/// Draws the meshes and sprites at and below its object, down to the next group. Disabling it hides them.
class RenderGroup : public Component {
public:
    virtual void Submit(RenderQueue& queue) = 0;

protected:
    /// A member came, went or looks different.
    virtual void OnMemberChanged() = 0;

    void OnLoaded() override;
    void OnDestroyed() override;

    RendererList members;

private:
    friend class Renderer;

    void OnEnabled() override;
    void OnDisabled() override;
    void RegroupRenderers();
};

/// Lets one test cull all the parts of a model, which may move.
///
/// Most parts of a model are fixed to a joint, or to the model itself: a model keeps where each plain mesh lies
/// relative to the nearest object above it that moves, its anchor, and each frame reads only the anchors' matrices.
class Model : public RenderGroup {
public:
    void Submit(RenderQueue& queue) override;
    /// Whether the last frame was drawn and no camera saw the model, so that posing it would be wasted.
    bool IsOutOfSight() const;

private:
    /// A member that draws a plain mesh is drawn from `draw`, the others by themselves. Each has the member's object.
    struct Part {
        Renderer* renderer = nullptr;
        MeshDraw draw;
        int layer = 0;
        /// Into `anchors`, for a plain mesh.
        std::uint32_t anchor = 0;
        /// Whether the part's object is its anchor, so that `fromAnchor` is not needed.
        bool isAnchor = true;
        /// The part's object's matrix in its anchor's space.
        Mat4 fromAnchor{1};
    };

    void OnLoaded() override;
    void OnDestroyed() override;
    void OnMemberChanged() override {
        framesUntilMeasuring = -1;
        partsAreStale = true;
    }
    void Measure(const Vec3& origin, float scale);
    void GatherParts();
    /// Finds each plain part's anchor, and relies on the objects between the two to stay where they are.
    void AnchorParts();

    /// The members, read again after a change to any of them, so that drawing need not look at them.
    std::vector<Part> parts;
    bool partsAreStale = true;
    /// The objects that the parts hang from.
    std::vector<const SceneObject*> anchors;

    /// How far the parts reach from the object, at scale 1.
    float reach = 0;
    int framesUntilMeasuring = -1;
    const Scheduler* clock = nullptr;
    std::int64_t testedInFrame = -1;
    std::int64_t seenInFrame = -1;
};

} // namespace tolvaris
