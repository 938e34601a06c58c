/*
 * Makes the shared materials, meshes and sprite pictures on first request and keeps them in maps
 * for the library's lifetime. Each getter looks up its key, fills the entry if it is still null
 * and returns a reference into the map, which later insertions leave valid. The built-in materials
 * come first, since the sprite and show-through materials are copied from them.
 */
#include "engine/render/RenderLibrary.h"

#include <cmath>

namespace tolvaris {
namespace {

constexpr int spriteSide = 128;

/// `point` runs from -1 to 1.
float Coverage(SpriteShape shape, const Vec2& point) {
    // A pixel is 2/128 wide here, so an edge rises from 0 to 1 over 3/128, or one and a half
    // pixels. Results may leave that range: a circle's centre gives about 42.7.
    constexpr float sharpness = spriteSide / 3.0f;
    const float radius = glm::length(point);
    const float inside = Clamp01(1 - radius);
    switch (shape) {
    case SpriteShape::Circle: return inside * sharpness;
    case SpriteShape::Ring:
        // The rim lies between radii 0.86 and 1; within it a faint fill remains, 0.075 at radius
        // 0.5.
        return Clamp01(inside * sharpness) * std::max(Clamp01((radius - 0.86f) * sharpness), 0.3f * radius * radius);
    case SpriteShape::Glow: return inside * inside * (2 - inside);
    case SpriteShape::Shadow: return glm::smoothstep(0.0f, 0.5f, inside);
    case SpriteShape::Star: return (1 - std::pow(std::abs(point.x), 0.6f) - std::pow(std::abs(point.y), 0.6f)) * 8;
    case SpriteShape::Square: break;
    }
    return 1;
}

TexturePtr Paint(SpriteShape shape) {
    Bitmap bitmap(spriteSide, spriteSide);
    // Samples pixel centres, from -0.992 to 0.992, which keeps the picture symmetrical.
    for (int y = 0; y < spriteSide; ++y)
        for (int x = 0; x < spriteSide; ++x)
            bitmap.At(x, y) = ToColor32({1, 1, 1, Coverage(shape, (Vec2(x, y) + 0.5f) * (2.0f / spriteSide) - 1.0f)});
    const bool soft = shape == SpriteShape::Glow || shape == SpriteShape::Shadow;
    return Texture::FromBitmap(bitmap, {.mipmaps = !soft});
}

std::map<std::string, MaterialPtr, std::less<>> BuiltInMaterials() {
    ShaderValues white;
    white.SetColor("_Color", Color::White());
    // The library's constructor looks up five of these names with `at`, which throws if one is
    // missing.
    const Material builtIn[] = {
        {.name = "Lit"},
        {.name = "Glass", .blend = BlendMode::Alpha, .ghost = true},
        {.name = "Dissolve", .keywords = {"DISSOLVE"}},
        {.name = "Unlit", .shader = "Unlit"},
        {.name = "Fade", .shader = "Unlit", .blend = BlendMode::Alpha, .cull = CullMode::None},
        {.name = "Additive", .shader = "Unlit", .blend = BlendMode::Additive, .cull = CullMode::None},
        {.name = "Water", .shader = "Water"},
        {.name = "Flash", .shader = "Unlit", .keywords = {"SOLID"}, .values = white},
    };
    std::map<std::string, MaterialPtr, std::less<>> materials;
    for (const Material& material : builtIn)
        materials[material.name] = std::make_shared<Material>(material);
    return materials;
}

} // namespace

RenderLibrary::RenderLibrary(Assets& assets) : materials(BuiltInMaterials()), assets(assets) {}

const MeshPtr& RenderLibrary::ShapeMesh(const ShapeForm& form) {
    MeshPtr& mesh = shapes[form];
    if (!mesh)
        mesh = std::make_shared<Mesh>(BuildShape(form));
    return mesh;
}

const MaterialPtr& RenderLibrary::ShowThrough(const MaterialPtr& solid) {
    // Null and `lit` share one entry. The copy is taken once, so later changes to the solid
    // material don't reach it.
    MaterialPtr& copy = showThrough[solid ? solid : lit];
    if (!copy) {
        copy = std::make_shared<Material>(solid ? *solid : *lit);
        copy->last = true;
    }
    return copy;
}

const MaterialPtr& RenderLibrary::Variant(const MaterialPtr& base, const std::vector<std::string>& keywords) {
    // The order of the keywords counts: the same words in another order make another variant. They
    // replace the base's own, and `base` must not be null.
    MaterialPtr& variant = variants[{base, keywords}];
    if (!variant) {
        variant = std::make_shared<Material>(*base);
        variant->keywords = keywords;
    }
    return variant;
}

const MaterialPtr& RenderLibrary::SpriteMaterial(SpriteShape shape, bool isAdditive) {
    MaterialPtr& material = spriteMaterials[{shape, isAdditive}];
    if (!material) {
        material = std::make_shared<Material>(isAdditive ? *additive : *fade);
        material->keywords = {"TEXTURED", "HAZE"};
        material->values.SetTexture("_MainTex", Paint(shape));
    }
    return material;
}

} // namespace tolvaris
