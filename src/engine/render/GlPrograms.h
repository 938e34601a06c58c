#pragma once

#include "engine/render/GpuHandle.h"
#include "engine/render/Material.h"

#include <unordered_map>

namespace tolvaris {

class Resources;

struct GlUniform {
    ShaderName name;
    int location = -1;
    unsigned type = 0;
    int count = 1;
    /// -1 for anything but a sampler.
    int textureUnit = -1;
    /// For a switch, the keyword: the bool holds whether the material has it.
    std::string keyword;
};

struct GlProgram {
    /// Empty if the shader could not be built.
    GpuHandle handle;
    std::vector<GlUniform> uniforms;
};

/// Builds each combination of shader and keywords when it is first drawn with. A keyword that the shader declares as a
/// `uniform bool` is a switch instead of a `#define`: one program serves the material with and without it.
class GlPrograms {
public:
    GlPrograms(const Resources& shaderSource, std::shared_ptr<GpuGarbage> deviceGarbage)
        : resources(shaderSource), garbage(std::move(deviceGarbage)) {}

    const GlProgram& Get(const Material& material);
    /// Lets the material's program go; a later draw builds it again.
    void Release(const Material& material);

private:
    GlProgram Build(const Material& material, const std::vector<std::string>& switches) const;
    std::string ReadWithIncludes(const std::string& file, int depth) const;
    /// The bool uniforms of a shader, read once from its source.
    const std::vector<std::string>& SwitchesOf(const std::string& shader);
    /// Into `key`.
    void MakeKey(const Material& material);

    const Resources& resources;
    std::shared_ptr<GpuGarbage> garbage;
    std::unordered_map<std::string, GlProgram> programs;
    std::unordered_map<std::string, std::vector<std::string>> switchesByShader;
    /// Reused, so that a lookup allocates nothing.
    std::string key;
};

} // namespace tolvaris
