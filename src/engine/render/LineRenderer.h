#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Strips.h"

namespace tolvaris {

/// An unlit band that always faces the camera.
class StripRenderer : public Renderer {
public:
    float Width() const { return width; }
    void SetWidth(float value) { width = value; }

protected:
    const MaterialPtr& UsualMaterial() const override;
    /// The points carry their own colours, and `tint` multiplies them.
    void SubmitStrip(RenderQueue& queue, std::span<const StripPoint> points, bool loop, Color tint);

    float width = 0.2f;

private:
    bool additive = false;
    MeshData strip;
    VertexBuffer buffer = MakeMeshBuffer();

    SCENE_MEMBERS(StripRenderer, Renderer, width, additive)
};

/// A line through given points.
class LineRenderer : public StripRenderer {
public:
    const std::vector<Vec3>& Positions() const { return positions; }
    void SetPositions(std::vector<Vec3> value) { positions = std::move(value); }
    void SetLoop(bool value) { loop = value; }

    void Submit(RenderQueue& queue) override;

private:
    std::vector<Vec3> positions;
    bool loop = false;
    /// Otherwise the positions are in the object's space.
    bool worldSpace = true;

    SCENE_MEMBERS(LineRenderer, StripRenderer, positions, loop, worldSpace)
};

/// A tail along the way that its object has come.
class TrailRenderer : public StripRenderer {
public:
    void Clear() { marks.clear(); }

    void Submit(RenderQueue& queue) override;

private:
    struct Mark {
        Vec3 position;
        float age = 0;
    };

    void OnLateUpdate() override;
    void OnDisabled() override;

    /// Game seconds until a point of the tail has faded.
    float time = 0.3f;
    std::optional<Color> endColor;
    /// The oldest comes first.
    std::vector<Mark> marks;

    SCENE_MEMBERS(TrailRenderer, StripRenderer, time, endColor)
};

} // namespace tolvaris
