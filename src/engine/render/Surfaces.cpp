#include "engine/render/Surfaces.h"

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

void Surface::Adopt(MeshData data) {
    for (MeshVertex& vertex : data.vertices)
        vertex.color.a = 255;
    color = Color::White().WithAlpha(color.a);
    SetMesh(std::make_shared<Mesh>(std::move(data)));
}

void Polygon::OnLoaded() {
    points = Outlines::Clockwise(Outlines::Rounded(points, true, rounding));
    MeshData data;
    AddPolygon(data, points, ToColor32(color));
    AddSkirt(data, points, Level, GetSkirt(), 0);
    Adopt(std::move(data));
}

void Ground::OnLoaded() {
    points =
        Outlines::Clockwise(Outlines::Rounded(points.empty() ? Outlines::Rectangle(size) : points, true, rounding));
    const HeightField height = [this](const Vec2& point) { return LocalHeightAt(point); };
    MeshData data;
    AddFacets(data, points, facetSize, height, {color, color2.value_or(color), patchSize, variation, seed});
    AddSkirt(data, Outlines::Divided(points, true, facetSize), height, GetSkirt(), roughness);
    Adopt(std::move(data));
}

float Ground::LocalHeightAt(const Vec2& point) const {
    float height = 0;
    for (const Vec4& hill : hills) {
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
    MeshData data;
    AddBand(data, Outlines::Divided(points, closed, std::max(width * 0.7f, 1.5f)), closed, width, roughness, Level,
            {.first = color, .second = color, .variation = variation, .seed = seed});
    Adopt(std::move(data));
}

float Ribbon::LocalDistanceTo(const Vec2& point) const {
    return Outlines::Distance(points, closed, point) - width / 2;
}

} // namespace tolvaris
