#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Outlines.h"

#include <functional>

// Meshes that lie in the ground plane and face up.

namespace tolvaris {

/// The height of the land over a point of the ground plane.
using HeightField = std::function<float(const Vec2&)>;

/// How the facets of a surface are coloured.
struct Mottling {
    Color first;
    Color second;
    /// About how wide the patches of each colour are.
    float patchSize = 18;
    /// By what share neighbouring facets differ in brightness.
    float variation = 0.04f;
    int seed = 0;

    Color32 At(const Vec2& point) const;
};

/// The wall or slope that runs down from the rim of a surface.
struct Skirt {
    float depth = 0;
    /// How far outside the rim it ends.
    float width = 0;
    Color color;
};

/// Fills a polygon with as few triangles as possible.
void AddPolygon(MeshData& mesh, const Outlines::Points& polygon, Color32 color);
/// Fills a polygon with irregular facets about `facetSize` across.
void AddFacets(MeshData& mesh, const Outlines::Points& polygon, float facetSize, const HeightField& height,
               const Mottling& mottling);
/// `rim` must run clockwise. `roughness` is how far the foot wanders.
void AddSkirt(MeshData& mesh, const Outlines::Points& rim, const HeightField& height, const Skirt& skirt,
              float roughness);
/// A band along a path, whose edges wander by up to `roughness`.
void AddBand(MeshData& mesh, const Outlines::Points& path, bool closed, float width, float roughness,
             const HeightField& height, const Mottling& mottling);

} // namespace tolvaris
