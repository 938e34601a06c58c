/*
 * Makes the preset for flat drawing and keeps a material's shader keywords as a list without
 * duplicates.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace tolvaris {

Material Material::Flat(std::string shaderName, BlendMode blendMode) {
    Material material;
    material.shader = std::move(shaderName);
    material.blend = blendMode;
    material.cull = CullMode::None;
    material.depthTest = false;
    material.depthWrite = false;
    return material;
}

// Enabling a keyword twice stores it once, so a single disabling removes it; disabling an absent
// one changes nothing.
void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (!enabled)
        std::erase(keywords, keyword);
    else if (!HasKeyword(keyword))
        keywords.emplace_back(keyword);
}

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

} // namespace tolvaris
