/*
 * Turns a line of points into a camera-facing band, with two vertices for each point and two
 * triangles for each segment. Everything is appended, so one mesh can hold many strips.
 */
#include "engine/render/Strips.h"

namespace tolvaris {

void AddStrip(MeshData& mesh, std::span<const StripPoint> points, bool loop, const CameraView& view) {
    const std::size_t count = points.size();
    if (count < 2)
        return;
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [position, width, color] = points[i];
        // In perspective the line of sight differs from point to point.
        const Vec3 sight = view.orthographic ? view.forward : position - view.position;
        const auto across = [&](std::size_t from) {
            return Normalized(glm::cross(points[(from + 1) % count].position - points[from].position, sight));
        };
        // An open strip's ends have one segment only, which then serves as both before and after.
        const Vec3 before = across(i > 0 ? i - 1 : loop ? count - 1 : 0);
        const Vec3 after = across(i + 1 < count || loop ? i : i - 1);
        // Mitred, but not into a spike.
        const Vec3 side = (before + after) * (width / 2 / std::max(1 + glm::dot(before, after), 0.5f));
        const float along = static_cast<float>(i) / static_cast<float>(count - 1);
        mesh.vertices.push_back({position - side, -view.forward, {along, 0}, color});
        mesh.vertices.push_back({position + side, -view.forward, {along, 1}, color});
    }
    for (std::size_t i = 0; i < count - (loop ? 0 : 1); ++i) {
        const auto here = first + static_cast<std::uint32_t>(2 * i);
        const auto next = first + static_cast<std::uint32_t>(2 * ((i + 1) % count));
        mesh.indices.insert(mesh.indices.end(), {here, here + 1, next + 1, here, next + 1, next});
    }
}

} // namespace tolvaris
