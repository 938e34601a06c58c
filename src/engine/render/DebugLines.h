#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tolvaris {

class GraphicsDevice;

/// Thin lines over the main camera's view, as drawing aids. Each lasts for the frame in which it was added.
class DebugLines {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };

    void AddLine(Vec3 from, Vec3 to, Color color = {}) { lines.push_back({from, to, color}); }
    void AddPath(std::span<const Vec3> points, bool closed, Color color = {});
    /// Three circles around the centre.
    void AddSphere(Vec3 center, float radius, Color color = {});

    const std::vector<Line>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
    void Draw(GraphicsDevice& device, const CameraView& view);

private:
    std::vector<Line> lines;
    VertexBuffer buffer = MakeMeshBuffer();
    Material material = Material::Flat("Unlit", BlendMode::Alpha);
};

} // namespace tolvaris
