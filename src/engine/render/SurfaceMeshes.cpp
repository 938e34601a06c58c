/*
 * Builds ground meshes from outlines in a plane whose x and y become the mesh's x and z, with
 * heights taken from a height function. Fills are cut into triangles, each coloured by the
 * mottling at its middle or by one given colour. Skirts and bands instead walk along an outline,
 * pushing points sideways and joining neighbours with pairs of triangles.
 */
#include "engine/render/SurfaceMeshes.h"

#include "engine/render/Noise.h"

#include <algorithm>

namespace tolvaris {
namespace {

using Outlines::Points;
using Outlines::Triangle;

constexpr float mostFacetsAcross = 200;

Vec3 Lifted(const Vec2& point, const HeightField& height) {
    return {point.x, height(point), point.y};
}

Vec2 Middle(const Triangle& triangle) {
    return (triangle[0] + triangle[1] + triangle[2]) / 3.0f;
}

void AddTriangle(MeshData& mesh, const Triangle& triangle, const HeightField& height, Color32 color) {
    mesh.AddFace({Lifted(triangle[0], height), Lifted(triangle[1], height), Lifted(triangle[2], height)}, color);
}

// With a variation of 0.04, noise of 0 or 1 scales the colour by 0.98 or 1.02. The alpha is put
// back so that only brightness varies.
Color32 Varied(const Color& color, float variation, float noise) {
    return ToColor32((color * (1 + variation * (noise - 0.5f))).WithAlpha(color.a));
}

/// Rounds off the end of a band whose corners are `left` and `right` to someone walking out of it.
void AddCap(MeshData& mesh, const Vec2& left, const Vec2& right, const HeightField& height, Color32 color) {
    constexpr int pieces = 4;
    const Vec2 middle = (left + right) / 2.0f;
    const Vec2 aside = left - middle;
    std::vector<Vec3> corners;
    for (int i = 0; i <= pieces; ++i) {
        const float angle = pi * static_cast<float>(i) / pieces;
        // The sweep is a half circle: from left (-1, 0) through (0, 1) to right (1, 0), so the cap
        // bulges out past the end by half the band's width.
        corners.push_back(Lifted(middle + aside * std::cos(angle) + Vec2(aside.y, -aside.x) * std::sin(angle), height));
    }
    mesh.AddFace(corners, color);
}

} // namespace

Color32 Mottling::At(const Vec2& point) const {
    // The floor keeps a patch size of zero from dividing by zero.
    const float patch = SmoothNoise(point / std::max(patchSize, 0.01f), seed);
    // Hashing needs whole numbers, so points are told apart to 1/64 of a unit; the saturating cast
    // keeps far-off points within int.
    const float facet = HashNoise(SaturateCast<int>(point.x * 64), SaturateCast<int>(point.y * 64), seed);
    // Noise of 0.25 gives the first colour and 0.75 the second, so patches change over more
    // sharply than the noise does.
    return Varied(Lerp(first, second, patch * 2 - 0.5f), variation, facet);
}

void AddPolygon(MeshData& mesh, const Points& polygon, Color32 color) {
    for (const Triangle& triangle : Outlines::Triangulate(polygon))
        AddTriangle(mesh, triangle, [](const Vec2&) { return 0.0f; }, color);
}

void AddFacets(MeshData& mesh, const Points& polygon, float facetSize, const HeightField& height,
               const Mottling& mottling) {
    if (polygon.size() < 3)
        return;
    const Rect extent = Outlines::Extent(polygon);
    // A large polygon gets coarser facets: 1000 across with a facet size of 4 gives a step of 1000
    // / 200 = 5. The 0.05 keeps the step above zero.
    const float step =
        std::max({facetSize, 0.05f, extent.Width() / mostFacetsAcross, extent.Height() / mostFacetsAcross});
    const auto corner = [&](int column, int row) {
        // The shift depends only on column, row and seed, so neighbouring cells work out the same
        // shared corner and leave no gap. Noise from 0 to 1 moves it by at most a quarter step
        // along each axis.
        const Vec2 shake(HashNoise(column, row, mottling.seed), HashNoise(column, row, ~mottling.seed));
        return extent.min + (Vec2(column, row) + (shake - 0.5f) * 0.5f) * step;
    };
    // Facets near the rim are clipped to the polygon and what remains is triangulated again. The
    // colour comes from the whole facet, so its pieces match.
    const auto addFacet = [&](const Triangle& facet, bool nearRim) {
        const Color32 color = mottling.At(Middle(facet));
        if (!nearRim)
            return AddTriangle(mesh, facet, height, color);
        for (const Triangle& piece : Outlines::Triangulate(Outlines::Clip(polygon, facet)))
            AddTriangle(mesh, piece, height, color);
    };

    // One extra row lies beyond each edge, since shaken corners can draw back from it: a height of
    // 12 with a step of 4 takes rows -1 to 3.
    for (int row = -1; static_cast<float>(row - 1) * step < extent.Height(); ++row) {
        for (int column = -1; static_cast<float>(column - 1) * step < extent.Width(); ++column) {
            const Vec2 center = extent.min + (Vec2(column, row) + 0.5f) * step;
            // A shaken corner lies at most 0.75 steps from the centre along each axis, or 1.06 in
            // all. Beyond 1.1 steps from the rim a cell is therefore wholly inside or wholly
            // outside, and testing its centre is enough.
            const bool nearRim = Outlines::Distance(polygon, true, center) < step * 1.1f;
            if (!nearRim && !Outlines::Contains(polygon, center))
                continue;
            std::array cell{corner(column, row), corner(column, row + 1), corner(column + 1, row + 1),
                            corner(column + 1, row)};
            // The two facets share the diagonal from corner 0 to corner 2. Rotating by one makes
            // that the shorter diagonal and keeps the winding.
            if (glm::distance(cell[0], cell[2]) > glm::distance(cell[1], cell[3]))
                std::ranges::rotate(cell, cell.begin() + 1);
            addFacet({cell[0], cell[1], cell[2]}, nearRim);
            addFacet({cell[0], cell[2], cell[3]}, nearRim);
        }
    }
}

void AddSkirt(MeshData& mesh, const Points& rim, const HeightField& height, const Skirt& skirt, float roughness) {
    if (skirt.depth <= 0)
        return;
    NoiseSequence noise;
    // Left of a clockwise rim is outside; a rim running the other way would send the foot inward.
    const Points outward = Outlines::LeftOffsets(rim, true);
    std::vector<Vec3> foot;
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const Vec2 point = rim[i] + outward[i] * (skirt.width + roughness * noise.Next());
        // The foot stays at one level whatever the land's height, so the wall is taller under a
        // hill.
        foot.emplace_back(point.x, -skirt.depth, point.y);
    }
    const float variation = roughness > 0 ? 0.08f : 0;
    for (std::size_t i = 0; i < rim.size(); ++i) {
        const std::size_t next = (i + 1) % rim.size();
        mesh.AddFace({Lifted(rim[i], height), foot[i], foot[next]}, Varied(skirt.color, variation, noise.Next()));
        mesh.AddFace({Lifted(rim[i], height), foot[next], Lifted(rim[next], height)},
                     Varied(skirt.color, variation, noise.Next()));
    }
}

void AddBand(MeshData& mesh, const Points& path, bool closed, float width, float roughness, const HeightField& height,
             const Mottling& mottling) {
    if (path.size() < 2)
        return;
    NoiseSequence noise(mottling.seed);
    const Points offsets = Outlines::LeftOffsets(path, closed);
    Points left;
    Points right;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Each edge wanders by itself: a width of 3 with a roughness of 0.2 puts it between 1.3
        // and 1.7 offsets from the path.
        left.push_back(path[i] + offsets[i] * (width / 2 + noise.Between(-roughness, roughness)));
        right.push_back(path[i] - offsets[i] * (width / 2 + noise.Between(-roughness, roughness)));
    }
    for (std::size_t i = 0; i < path.size() - (closed ? 0 : 1); ++i) {
        const std::size_t next = (i + 1) % path.size();
        for (const Triangle& facet :
             {Triangle{left[i], left[next], right[next]}, Triangle{left[i], right[next], right[i]}})
            AddTriangle(mesh, facet, height, mottling.At(Middle(facet)));
    }
    if (!closed) {
        // Someone leaving by the start walks against the path, so left and right change places
        // there.
        AddCap(mesh, right.front(), left.front(), height, mottling.At(path.front()));
        AddCap(mesh, left.back(), right.back(), height, mottling.At(path.back()));
    }
}

} // namespace tolvaris
