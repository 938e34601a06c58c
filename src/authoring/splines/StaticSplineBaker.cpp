/*
 * Draws paths into a float texture by repeated passes of one material, where a later pass reads
 * the result of the one before. `Bake` finds the material, takes the bounds from the grids and
 * hands both on. Shader inputs travel through the device's global values, so they have to be set
 * before the `Blit` that uses them.
 */
#include "authoring/splines/StaticSplineBaker.h"

#include "authoring/grid/Grid.h"
#include "authoring/splines/CustomSplineUtilities.h"
#include "authoring/splines/PathSpline.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris::StaticSplineBaker {
namespace {

// The numbers 0, 1 and 2 reach the shader as `_SplineSDFStage`, so reordering the names changes
// what it receives.
enum Stage { FirstSection, FurtherSection, Finish };

} // namespace

Vec4 EvaluateBoundsFromGrid(const SceneManager& scenes, Vec4& distMinMax) {
    const std::vector<Ref<Grid>> grids = scenes.FindAll<Grid>(Inactive::Include);
    // Past this check at least one grid takes part, so the infinities below get replaced and
    // `grids.front()` exists.
    if (std::ranges::none_of(grids, [](const Ref<Grid>& grid) { return grid->gridData != nullptr; }))
        throw InvalidOperationError("There is no grid to take the bounds from.");

    Vec2 least(std::numeric_limits<float>::infinity());
    Vec2 greatest = -least;
    for (const Ref<Grid>& grid : grids) {
        if (!grid->gridData)
            continue;
        const Vec2 corner(grid->Object().Position().x, grid->Object().Position().z);
        least = glm::min(least, corner);
        // The object's position counts as the grid's least corner: from x = 10, 20 cells of 0.5
        // reach to x = 20.
        greatest = glm::max(greatest, corner + Vec2(grid->CellCounts()) * grid->cellSize);
    }
    distMinMax = {grids.front()->cellSize, grids.front()->cellSize, 0, 0};
    return {least, greatest};
}

TexturePtr GenerateSplineRenderTexture(SceneManager& scenes, const Material& material, int pointCount, int resolution,
                                       Vec4 bounds, Vec4 distMinMax) {
    if (pointCount < 1 || resolution < 1)
        throw ArgumentError("A bake needs at least one point and one pixel.");
    GraphicsDevice& device = scenes.System<RenderSystem>().Device();
    ShaderValues& globals = device.Globals();
    globals.SetVector("_Bounds", bounds);

    TexturePtr source, spare;
    // Reads `source`, writes `spare` and swaps them, so the result ends up in `source` and no pass
    // draws onto the texture it reads. The first two passes create a texture each; later ones
    // reuse these.
    const auto runPass = [&](Stage stage) {
        if (!spare)
            spare = std::make_shared<Texture>(
                TextureSettings{.width = resolution, .height = resolution, .format = TextureFormat::RgbaFloat});
        globals.SetInt("_SplineSDFStage", stage);
        device.Blit(source, *spare, material);
        std::swap(source, spare);
    };

    for (const Ref<PathSpline>& path : scenes.FindAll<PathSpline>()) {
        const SplineContainer* const container = path->GetComponent<SplineContainer>();
        if (!container)
            continue;
        const float shrink = path->fillClosedArea ? path->closedAreaShrink : 0;
        for (SplineSection& section :
             CustomSplineUtilities::CalculateFlatSplineSections(*container, pointCount, path->pathType, shrink)) {
            globals.SetInt("_PointCount", pointCount);
            globals.SetVectorArray("_SplineSDFPoints", std::move(section));
            globals.SetInt("_SplineShapeType", path->fillClosedArea ? 1 : 0);
            // `source` is empty until a pass has run, whichever path brings the first section.
            runPass(source ? FurtherSection : FirstSection);
        }
    }
    globals.SetVector("_DistMinMax", distMinMax);
    runPass(Finish);
    return source;
}

TexturePtr Bake(SceneManager& scenes) {
    const MaterialPtr material = scenes.System<RenderSystem>().Library().FindMaterial(splineBakeMaterial);
    if (!material)
        throw FileError("The material that bakes paths is missing.");
    Vec4 distMinMax(0);
    const Vec4 bounds = EvaluateBoundsFromGrid(scenes, distMinMax);
    return GenerateSplineRenderTexture(scenes, *material, splineSegmentResolution, bakeImageResolution, bounds,
                                       distMinMax);
}

} // namespace tolvaris::StaticSplineBaker
