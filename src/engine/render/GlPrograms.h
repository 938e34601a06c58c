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
};

struct GlProgram {
    /// Empty if the shader could not be built.
    GpuHandle handle;
    std::vector<GlUniform> uniforms;
};

/// Builds each combination of shader and keywords when it is first drawn with.
class GlPrograms {
public:
    GlPrograms(const Resources& shaderSource, std::shared_ptr<GpuGarbage> deviceGarbage)
        : resources(shaderSource), garbage(std::move(deviceGarbage)) {}

    const GlProgram& Get(const Material& material);

private:
    GlProgram Build(const Material& material) const;
    std::string ReadWithIncludes(const std::string& file, int depth) const;

    const Resources& resources;
    std::shared_ptr<GpuGarbage> garbage;
    std::unordered_map<std::string, GlProgram> programs;
    /// Reused, so that a lookup allocates nothing.
    std::string key;
};

} // namespace tolvaris
