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

    RendererList members;

private:
    friend class Renderer;

    void OnLoaded() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void RegroupRenderers();
};

/// Lets one test cull all the parts of a model, which may move.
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
    };

    void OnMemberChanged() override {
        framesUntilMeasuring = -1;
        partsAreStale = true;
    }
    void Measure(const Vec3& origin, float scale);
    void GatherParts();

    /// The members, read again after a change to any of them, so that drawing need not look at them.
    std::vector<Part> parts;
    bool partsAreStale = true;

    /// How far the parts reach from the object, at scale 1.
    float reach = 0;
    int framesUntilMeasuring = -1;
    const Scheduler* clock = nullptr;
    std::int64_t testedInFrame = -1;
    std::int64_t seenInFrame = -1;
};

} // namespace tolvaris
