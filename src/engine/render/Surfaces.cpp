/*
 * Loading rounds a surface's points and then calls Adopt, which builds the mesh and hands it the
 * same builder for later use. The points must have their final form by then, because Build reads
 * them. Distance and height queries work from the points and hills, not from the mesh.
 */
#include "engine/render/Surfaces.h"

#include "core/Errors.h"

namespace tolvaris {
namespace {

float Level(const Vec2&) {
    return 0;
}

} // namespace

float Surface::DistanceTo(const Vec3& point) const {
    const Vec3 local = Object().InverseTransformPoint(point);
    return LocalDistanceTo({local.x, local.z});
}

float Surface::LocalDistanceTo(const Vec2& point) const {
    const float distance = Outlines::Distance(points, true, point);
    return Outlines::Contains(points, point) ? -distance : distance;
}

void Surface::Adopt() {
    // The reference is weak because the builder goes into the surface's own mesh, and a strong one
    // could keep the surface alive through it. The colour is copied because the member turns white
    // below.
    const auto build = [surface = WeakRef<const Surface>(this), authored = color] {
        const Ref<const Surface> alive = surface.Lock();
        if (!alive)
            throw InvalidOperationError("The surface of this mesh is gone");
        MeshData data = alive->Build(authored);
        // Opacity stays in the tint; left in the vertices as well, an alpha of 0.5 would count
        // twice and give 0.25.
        for (MeshVertex& vertex : data.vertices)
            vertex.color.a = 255;
        return data;
    };
    color = Color::White().WithAlpha(color.a);
    SetMesh(std::make_shared<Mesh>(build(), build));
}

void Polygon::OnLoaded() {
    // AddSkirt relies on the clockwise order.
    points = Outlines::Clockwise(Outlines::Rounded(points, true, rounding));
    Adopt();
}

MeshData Polygon::Build(const Color& authored) const {
    MeshData data;
    AddPolygon(data, points, ToColor32(authored));
    AddSkirt(data, points, Level, GetSkirt(authored), 0);
    return data;
}

void Ground::OnLoaded() {
    points =
        Outlines::Clockwise(Outlines::Rounded(points.empty() ? Outlines::Rectangle(size) : points, true, rounding));
    Adopt();
}

MeshData Ground::Build(const Color& authored) const {
    const HeightField height = [this](const Vec2& point) { return LocalHeightAt(point); };
    MeshData data;
    // Without a second colour both patches are alike, and only the facets' variation shows.
    AddFacets(data, points, facetSize, height, {authored, color2.value_or(authored), patchSize, variation, seed});
    // The rim is divided so that the skirt's top can follow the hills between the corners.
    AddSkirt(data, Outlines::Divided(points, true, facetSize), height, GetSkirt(authored), roughness);
    return data;
}

float Ground::LocalHeightAt(const Vec2& point) const {
    float height = 0;
    for (const Vec4& hill : hills) {
        // Nearness is 1 at the hill's centre and 0 at its radius, then eased: halfway out gives
        // 0.25 * 2 = 0.5 of the height. Overlapping hills add up.
        const float nearness = InverseLerp(hill.z, 0, glm::distance(point, Vec2(hill)));
        height += hill.w * nearness * nearness * (3 - 2 * nearness);
    }
    return height;
}

float Ground::HeightAt(const Vec3& point) const {
    const Vec3 local = Object().InverseTransformPoint(point);
    return Object().TransformPoint({local.x, LocalHeightAt({local.x, local.z}), local.z}).y;
}

void Ribbon::OnLoaded() {
    points = Outlines::Rounded(points, closed, rounding);
    Adopt();
}

MeshData Ribbon::Build(const Color& authored) const {
    MeshData data;
    AddBand(data, Outlines::Divided(points, closed, std::max(width * 0.7f, 1.5f)), closed, width, roughness, Level,
            {.first = authored, .second = authored, .variation = variation, .seed = seed});
    return data;
}

float Ribbon::LocalDistanceTo(const Vec2& point) const {
    // A ribbon is measured from its path, so the area a closed one surrounds is outside it. At a
    // width of 4, a point 1 from the path gives -1.
    return Outlines::Distance(points, closed, point) - width / 2;
}

} // namespace tolvaris
