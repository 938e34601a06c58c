/*
 * Collects line segments and, when drawn, turns them all into one mesh of strips for a single draw
 * call. Paths and spheres are split into segments as they are added. Drawing leaves the list as it
 * is, so it grows until `Clear` empties it.
 */
#include "engine/render/DebugLines.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Strips.h"

namespace tolvaris {

void DebugLines::AddPath(std::span<const Vec3> points, bool closed, Color color) {
    for (std::size_t i = 1; i < points.size(); ++i)
        AddLine(points[i - 1], points[i], color);
    // With two points the closing line would only repeat the first one.
    if (closed && points.size() > 2)
        AddLine(points.back(), points.front(), color);
}

void DebugLines::AddSphere(Vec3 center, float radius, Color color) {
    for (int axis = 0; axis < 3; ++axis) {
        std::array<Vec3, 24> circle;
        circle.fill(center);
        for (std::size_t i = 0; i < circle.size(); ++i) {
            const float angle = 2 * pi * static_cast<float>(i) / circle.size();
            circle[i][axis] += std::cos(angle) * radius;
            circle[i][(axis + 1) % 3] += std::sin(angle) * radius;
        }
        AddPath(circle, true, color);
    }
}

void DebugLines::Draw(GraphicsDevice& device, const CameraView& view) {
    if (lines.empty())
        return;
    constexpr float widthInPixels = 2;
    // Clip space is 2 high, so this is the world height of a pixel where w is 1. On a target 1000
    // pixels high with a vertical scale of 2 it is 0.001, and an end with w = 10 gets a strip 0.02
    // wide.
    const float pixelAtUnitDistance = 2 / (device.TargetSize().y * (view.viewProjection * Vec4(view.up, 0)).y);
    MeshData mesh;
    for (const Line& line : lines) {
        const auto end = [&](const Vec3& position) {
            const float distance = std::abs((view.viewProjection * Vec4(position, 1)).w);
            return StripPoint{position, widthInPixels * pixelAtUnitDistance * distance, ToColor32(line.color)};
        };
        AddStrip(mesh, std::array{end(line.from), end(line.to)}, false, view);
    }
    buffer.Set(mesh.vertices, mesh.indices);
    const DrawInstance instance = MakeInstance(Mat4(1));
    device.Draw(buffer, material, {.instances = {&instance, 1}});
}

} // namespace tolvaris
