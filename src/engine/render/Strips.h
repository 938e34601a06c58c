#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/Mesh.h"

namespace tolvaris {

struct StripPoint {
    Vec3 position;
    float width;
    Color32 color;
};

/// Adds a band through the points that turns its face to the camera.
void AddStrip(MeshData& mesh, std::span<const StripPoint> points, bool loop, const CameraView& view);

} // namespace tolvaris
