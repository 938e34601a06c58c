#pragma once

#include "engine/platform/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvaris {

class Texture;

/// The name of a uniform, reduced to a hash so that drawing compares no strings.
class ShaderName {
public:
    constexpr ShaderName(std::string_view name) {
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    constexpr ShaderName(const char* name) : ShaderName(std::string_view(name)) {}
    ShaderName(const std::string& name) : ShaderName(std::string_view(name)) {}

    bool operator==(const ShaderName&) const = default;

private:
    std::uint64_t hash = 0xcbf29ce484222325;
};

/// Named values for the uniforms of a shader. Numbers convert to whichever scalar or vector type the shader declares.
class ShaderValues {
public:
    using Value = std::variant<Vec4, Mat4, std::vector<Vec4>, std::shared_ptr<Texture>>;

    void SetInt(ShaderName name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(ShaderName name, float value) { Set(name, Vec4(value, 0, 0, 0)); }
    void SetVector(ShaderName name, const Vec4& value) { Set(name, value); }
    void SetColor(ShaderName name, const Color& value) { Set(name, value.ToVec4()); }
    void SetMatrix(ShaderName name, const Mat4& value) { Set(name, value); }
    void SetVectorArray(ShaderName name, std::vector<Vec4> values) { Set(name, std::move(values)); }
    /// No texture samples as plain white.
    void SetTexture(ShaderName name, std::shared_ptr<Texture> texture) { Set(name, std::move(texture)); }
    void Set(ShaderName name, Value value);
    void Remove(ShaderName name);

    /// The getters answer zero or null for a name that is not set.
    int GetInt(ShaderName name) const;
    float GetFloat(ShaderName name) const { return GetVector(name).x; }
    Vec4 GetVector(ShaderName name) const;
    Color GetColor(ShaderName name) const;
    std::shared_ptr<Texture> GetTexture(ShaderName name) const;
    const Value* Find(ShaderName name) const;

    bool IsEmpty() const { return entries.empty(); }
    bool operator==(const ShaderValues&) const = default;

private:
    std::vector<std::pair<ShaderName, Value>> entries;
};

} // namespace tolvaris
