/*
 * Stores named values in a small list searched from the front, with typed getters that fall back
 * to zero or null.
 */
#include "engine/render/ShaderValues.h"

#include "core/Arithmetic.h"

namespace tolvaris {

void ShaderValues::Set(ShaderName name, Value value) {
    // Replacing in place keeps each name to one entry, on which `Find` relies when it stops at the
    // first match.
    for (auto& [key, stored] : entries) {
        if (key == name) {
            stored = std::move(value);
            return;
        }
    }
    entries.emplace_back(name, std::move(value));
}

void ShaderValues::Remove(ShaderName name) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first == name; });
}

// The pointer lasts only until a value is added or removed.
const ShaderValues::Value* ShaderValues::Find(ShaderName name) const {
    for (const auto& [key, value] : entries)
        if (key == name)
            return &value;
    return nullptr;
}

int ShaderValues::GetInt(ShaderName name) const {
    return SaturateCast<int>(GetFloat(name));
}

Vec4 ShaderValues::GetVector(ShaderName name) const {
    // `get_if` takes null and answers null, so a missing name and a value of another type both
    // give zero.
    const auto* vector = std::get_if<Vec4>(Find(name));
    return vector != nullptr ? *vector : Vec4(0);
}

Color ShaderValues::GetColor(ShaderName name) const {
    const Vec4 vector = GetVector(name);
    return {vector.x, vector.y, vector.z, vector.w};
}

std::shared_ptr<Texture> ShaderValues::GetTexture(ShaderName name) const {
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(Find(name));
    return texture != nullptr ? *texture : nullptr;
}

} // namespace tolvaris
