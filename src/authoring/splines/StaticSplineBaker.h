#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace tolvaris {

class SceneManager;

/// Draws the paths of the loaded scenes into a distance field for the ground.
namespace StaticSplineBaker {

/// The name of the material that computes the field; see `shaders/SplineDistance.glsl`.
inline constexpr std::string_view splineBakeMaterial = "SplineDistance";
/// The most points of a section that this material takes.
inline constexpr int splineSegmentResolution = 256;
inline constexpr int bakeImageResolution = 256;

/// (Least x, least z, greatest x, greatest z) over all grids, active or not. `distMinMax` receives the first grid's
/// cell size as x and y. Without a grid that has data it is an InvalidOperationError.
Vec4 EvaluateBoundsFromGrid(const SceneManager& scenes, Vec4& distMinMax);

/// One pass of the material for each spline of each active path, and a last one that finishes the field.
TexturePtr GenerateSplineRenderTexture(SceneManager& scenes, const Material& material, int pointCount, int resolution,
                                       Vec4 bounds, Vec4 distMinMax);

/// Both steps, with the settings above.
TexturePtr Bake(SceneManager& scenes);

} // namespace StaticSplineBaker
} // namespace tolvaris
