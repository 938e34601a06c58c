#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceMeshes.h"

namespace tolvaris {

/// A piece of land, given by points in its object's x-z plane.
class Surface : public MeshRenderer {
public:
    /// How far a world point is from the surface, seen from above; negative inside it.
    float DistanceTo(const Vec3& point) const;
    /// The points with their corners rounded, in the object's space.
    const Outlines::Points& Outline() const { return points; }

protected:
    virtual float LocalDistanceTo(const Vec2& point) const;
    /// The triangles in the authored colour, from the members as loaded; the same each time.
    virtual MeshData Build(const Color& authored) const = 0;
    /// Builds the mesh, whose vertices carry the authored colours; from then on the colour tints them. Only the device
    /// keeps the triangles, until something reads them.
    void Adopt();

    std::vector<Vec2> points;
    int rounding = 0;

    SCENE_MEMBERS(Surface, MeshRenderer, points, rounding)
};

/// A plain area, or with a depth a slab.
class Polygon : public Surface {
protected:
    void OnLoaded() override;
    MeshData Build(const Color& authored) const override;
    Skirt GetSkirt(const Color& authored) const { return {depth, edgeWidth, edgeColor.value_or(authored)}; }

private:
    float depth = 0;
    float edgeWidth = 0;
    std::optional<Color> edgeColor;

    SCENE_MEMBERS(Polygon, Surface, depth, edgeWidth, edgeColor)
};

/// Mottled land, flat but for its hills.
class Ground : public Polygon {
public:
    /// The world height of the land over or under a world point.
    float HeightAt(const Vec3& point) const;

private:
    void OnLoaded() override;
    MeshData Build(const Color& authored) const override;
    float LocalHeightAt(const Vec2& point) const;

    /// A rectangle, for ground without points.
    Vec2 size{100};
    std::optional<Color> color2;
    float patchSize = 18;
    float facetSize = 4;
    float variation = 0.05f;
    float roughness = 0.6f;
    /// Each is x, z, radius and height.
    std::vector<Vec4> hills;
    int seed = 0;

    SCENE_MEMBERS(Ground, Polygon, size, color2, patchSize, facetSize, variation, roughness, hills, seed)
};

/// A band along a path: a road, a river, a line of foam.
class Ribbon : public Surface {
public:
    Ribbon() { rounding = 2; }

private:
    void OnLoaded() override;
    MeshData Build(const Color& authored) const override;
    float LocalDistanceTo(const Vec2& point) const override;

    float width = 3;
    bool closed = false;
    float roughness = 0.2f;
    float variation = 0.04f;
    int seed = 0;

    SCENE_MEMBERS(Ribbon, Surface, width, closed, roughness, variation, seed)
};

} // namespace tolvaris
