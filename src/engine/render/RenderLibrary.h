#pragma once

#include "engine/render/Material.h"
#include "engine/render/ShapeMeshes.h"
#include "engine/render/SpriteShape.h"
#include "engine/render/Texture.h"

#include <map>

namespace tolvaris {

class Assets;

/// The meshes, materials and textures that renderers share.
class RenderLibrary {
    // First, because the public materials are taken from it.
    std::map<std::string, MaterialPtr, std::less<>> materials;

public:
    explicit RenderLibrary(Assets& assets);

    /// A built-in material or that of "materials/<name>.xml"; null if there is neither.
    MaterialPtr FindMaterial(std::string_view name);
    /// A copy of a material with other keywords, which all who ask for the same share, and with it their draw calls.
    const MaterialPtr& Variant(const MaterialPtr& base, const std::vector<std::string>& keywords);
    /// The copy of a solid material, or of the lit one for null, that is drawn last: as an extra material, it draws a
    /// solid model again over the glass in front of it.
    const MaterialPtr& ShowThrough(const MaterialPtr& solid);
    /// The picture "<path>.png", kept for as long as someone holds it; null if there is none.
    TexturePtr FindTexture(std::string_view path);
    /// The array of `layers` layers in "<path>.png", one below the other and layer 0 at the top, kept like a picture;
    /// null if there is no such file. Throws `FormatError` when the file's height is not a multiple of `layers`.
    TexturePtr FindTextureArray(std::string_view path, int layers);
    const MeshPtr& ShapeMesh(const ShapeForm& form);
    const MaterialPtr& SpriteMaterial(SpriteShape shape, bool isAdditive);
    /// Gives each effect other random numbers, and every run the same.
    int NextEffectSeed() { return static_cast<int>(++effectCount); }

    const MaterialPtr lit = materials.at("Lit");
    const MaterialPtr glass = materials.at("Glass");
    const MaterialPtr dissolve = materials.at("Dissolve");
    const MaterialPtr fade = materials.at("Fade");
    const MaterialPtr additive = materials.at("Additive");

private:
    Assets& assets;
    std::map<ShapeForm, MeshPtr> shapes;
    std::map<std::pair<SpriteShape, bool>, MaterialPtr> spriteMaterials;
    std::map<std::string, std::weak_ptr<Texture>> textures;
    std::map<std::pair<std::string, int>, std::weak_ptr<Texture>> textureArrays;
    std::map<std::pair<MaterialPtr, std::vector<std::string>>, MaterialPtr> variants;
    std::map<MaterialPtr, MaterialPtr> showThrough;
    unsigned effectCount = 0;
};

} // namespace tolvaris
