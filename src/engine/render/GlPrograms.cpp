/*
 * Builds shader programs on first use and keeps them under a key made of the shader's name and its
 * keywords. A `uniform bool` in the source is a switch: a keyword of that name stays out of the
 * key and the defines, and is set as a uniform when drawing, so both states share one program.
 * Switches must therefore be known before the key is made, which is why the source is searched for
 * them first.
 */
#include "engine/render/GlPrograms.h"

#include "core/Errors.h"
#include "core/Log.h"
#include "engine/platform/Resources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>

namespace tolvaris {
namespace {

constexpr int maxIncludeDepth = 8;
// `#version` has to open the source, so defines follow this text. OpenGL ES gives `sampler2DArray`
// no default precision, and shaders using one would not compile without the last line.
constexpr std::string_view preamble = "#version 300 es\n"
                                      "precision highp float;\n"
                                      "precision highp int;\n"
                                      "precision highp sampler2D;\n"
                                      "precision mediump sampler2DArray;\n";

using MessageBuffer = std::array<char, 2048>;

// Throws the compiler's message, cut to the buffer's size. The shader is already marked for
// deletion by then, so it goes together with the program.
void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // It lives on while it is attached, until the program is linked.
    glDeleteShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        MessageBuffer message{};
        glGetShaderInfoLog(shader, std::tuple_size_v<MessageBuffer>, nullptr, message.data());
        throw FormatError(message.data());
    }
}

/// Then lets the stages go: the linked program needs none of them, and each holds its compiled code.
void Link(GLuint program) {
    glLinkProgram(program);
    std::array<GLuint, 2> stages{};
    GLsizei stageCount = 0;
    // Detaches before the result is checked, so that a failed link lets its stages go too.
    glGetAttachedShaders(program, static_cast<GLsizei>(stages.size()), &stageCount, stages.data());
    for (GLsizei stage = 0; stage < stageCount; ++stage)
        glDetachShader(program, stages[static_cast<std::size_t>(stage)]);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        MessageBuffer message{};
        glGetProgramInfoLog(program, std::tuple_size_v<MessageBuffer>, nullptr, message.data());
        throw FormatError(message.data());
    }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

std::vector<GlUniform> ListUniforms(GLuint program, const std::vector<std::string>& switches) {
    GLint uniformCount = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    std::vector<GlUniform> uniforms;
    int textureUnits = 0;
    for (GLuint index = 0; index < static_cast<GLuint>(uniformCount); ++index) {
        MessageBuffer buffer{};
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, std::tuple_size_v<MessageBuffer>, nullptr, &count, &type, buffer.data());
        const std::string_view name = buffer.data();
        const bool sampler = type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY;
        // OpenGL reports an array as `tints[0]`. It is stored as `tints`, the name under which
        // values are looked up, but its location is asked for by the full name. Samplers get units
        // 0, 1, 2 in the order listed, and other uniforms -1.
        uniforms.push_back({name.substr(0, name.find('[')), glGetUniformLocation(program, buffer.data()), type, count,
                            sampler ? textureUnits++ : -1,
                            type == GL_BOOL && Contains(switches, name) ? std::string(name) : std::string()});
    }
    return uniforms;
}

} // namespace

// With the keywords `A` and `B`, of which `B` is a switch, the shader `Unlit` gets the key `Unlit
// A`. Keywords keep the material's order. The result stays in `key` until the next call.
void GlPrograms::MakeKey(const Material& material) {
    const std::vector<std::string>& switches = SwitchesOf(material.shader);
    key = material.shader;
    for (const std::string& keyword : material.keywords)
        if (!Contains(switches, keyword))
            key.append(" ").append(keyword);
}

const GlProgram& GlPrograms::Get(const Material& material) {
    MakeKey(material);
    // The entry is made before building and stays empty if that fails, so the error is logged once
    // and not at every draw. `Release` removes it, and the next call tries again.
    const auto [entry, added] = programs.try_emplace(key);
    if (added) {
        try {
            entry->second = Build(material, SwitchesOf(material.shader));
        } catch (const std::exception& error) {
            Log::Error("Shader {}: {}", key, error.what());
        }
    }
    return entry->second;
}

// Affects every material with the same key.
void GlPrograms::Release(const Material& material) {
    MakeKey(material);
    programs.erase(key);
}

const std::vector<std::string>& GlPrograms::SwitchesOf(const std::string& shader) {
    const auto [entry, added] = switchesByShader.try_emplace(shader);
    if (!added)
        return entry->second;
    std::string source;
    try {
        source = ReadWithIncludes(shader + ".glsl", 0);
    } catch (const std::exception&) {
        // Building the program tells what is wrong.
        return entry->second;
    }
    constexpr std::string_view declaration = "uniform bool ";
    // A plain text search over the source with its includes: `uniform bool A;` yields `A`. It
    // needs exactly this spacing, and also finds declarations inside comments.
    for (std::size_t at = source.find(declaration); at != std::string::npos; at = source.find(declaration, at)) {
        at += declaration.size();
        const std::size_t end = source.find_first_of(" ;", at);
        entry->second.push_back(source.substr(at, end - at));
    }
    return entry->second;
}

GlProgram GlPrograms::Build(const Material& material, const std::vector<std::string>& switches) const {
    std::string head(preamble);
    for (const std::string& keyword : material.keywords)
        if (!Contains(switches, keyword))
            head += "#define " + keyword + "\n";
    // Restarts the line count, so that line numbers in messages do not shift with the number of
    // defines.
    const std::string body = "#line 1\n" + ReadWithIncludes(material.shader + ".glsl", 0);

    // The handle takes the program before anything below can throw.
    GpuHandle handle(garbage, GpuObject::Program, glCreateProgram());
    AttachStage(handle.Id(), GL_VERTEX_SHADER, head + "#define VERTEX\n" + body);
    AttachStage(handle.Id(), GL_FRAGMENT_SHADER, head + "#define FRAGMENT\n" + body);
    Link(handle.Id());
    std::vector<GlUniform> uniforms = ListUniforms(handle.Id(), switches);
    return {std::move(handle), std::move(uniforms)};
}

std::string GlPrograms::ReadWithIncludes(const std::string& file, int depth) const {
    // Loops are noticed by depth alone, so a chain of includes that goes deeper than 8 is refused
    // even without a loop.
    if (depth > maxIncludeDepth)
        throw FormatError(file + " includes itself");
    constexpr std::string_view directive = "#include \"";
    std::string source = resources.Read("shaders/" + file);
    for (std::size_t at = source.find(directive); at != std::string::npos; at = source.find(directive, at)) {
        const std::size_t nameStart = at + directive.size();
        const std::size_t nameEnd = source.find('"', nameStart);
        if (nameEnd == std::string::npos)
            throw FormatError(file + " has an unfinished include");
        // The inserted text has its own includes resolved already, so the search can go on from
        // its start. A file included twice is inserted twice.
        source.replace(at, nameEnd + 1 - at,
                       ReadWithIncludes(source.substr(nameStart, nameEnd - nameStart), depth + 1));
    }
    return source;
}

} // namespace tolvaris
