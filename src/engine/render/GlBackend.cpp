/*
 * Carries out drawing in OpenGL ES: it selects a target, uploads textures and vertex buffers when
 * they are first bound or have changed, sets uniforms and fixed state, and issues the draw call.
 * Multisampled drawing selects such a target, draws, and then resolves the target used last into a
 * texture or the screen. Objects made through `Create` share one garbage list, which `EndFrame`
 * empties. That call also limits how far the device may lag behind.
 */
#include "engine/render/GlBackend.h"

#include "core/Arithmetic.h"
#include "core/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace tolvaris {
namespace {

// Instance attributes take locations 8 to 13. A vertex layout counts up from 0, so it may have at
// most eight attributes before the two collide.
constexpr GLuint firstInstanceLocation = 8;
constexpr GLuint instanceLocations = 6;
// A change of size or format needs another target. When a fifth is asked for, the one unused for
// longest goes.
constexpr std::size_t multisampledTargetsKept = 4;
/// A frame may be drawn while the device still works on the two before. A device that lags further, such as a
/// software rasteriser on a few cores, would otherwise keep frame after frame queued, each with its own copies of the
/// instances and vertices that it draws.
constexpr std::size_t maxFramesInFlight = 2;
/// A device that never signals does not stop the game.
constexpr GLuint64 frameWaitNanoseconds = 1'000'000'000;

// `storage` is what the device keeps, while `channels` and `type` describe the data handed over.
// They may differ: an RHalf texture takes 32-bit floats, which the driver converts to 16 bits.
struct PixelFormat {
    GLenum storage;
    GLenum channels;
    GLenum type;
};

PixelFormat FormatOf(const Texture& texture) {
    switch (texture.Settings().format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RHalf: return {GL_R16F, GL_RED, GL_FLOAT};
    case TextureFormat::RgbaFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case TextureFormat::Rgba8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Zero layers means a plain texture. One layer already makes an array, which a shader must read
// through a `sampler2DArray`.
GLenum KindOf(const Texture& texture) {
    return texture.Settings().layers > 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
}

/// `data` holds the rectangle's rows without gaps.
void UploadRect(const Texture& texture, int layer, glm::ivec2 corner, glm::ivec2 size, const std::byte* data) {
    // The texture must be bound to the active unit, since the calls below name a kind of texture
    // and not the texture itself.
    const PixelFormat format = FormatOf(texture);
    if (KindOf(texture) == GL_TEXTURE_2D) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, format.channels, format.type, data);
    } else {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, corner.x, corner.y, layer, size.x, size.y, 1, format.channels,
                        format.type, data);
    }
}

void UploadRows(const Texture& texture, int layer, int firstRow, int rows, const std::byte* data) {
    UploadRect(texture, layer, {0, firstRow}, {texture.Width(), rows}, data);
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

/// Alpha always accumulates as coverage, so that a texture drawn into holds premultiplied colours.
void ApplyState(const Material& material, DrawPass pass) {
    // The remaining passes, Mark, MarkRim and DepthOnly, leave the colours alone and write stencil
    // or depth.
    const bool writesColor =
        pass == DrawPass::Plain || pass == DrawPass::Unmarked || pass == DrawPass::Rim || pass == DrawPass::Behind;
    const GLboolean colorMask = writesColor ? GL_TRUE : GL_FALSE;
    glColorMask(colorMask, colorMask, colorMask, colorMask);
    SetEnabled(GL_BLEND, writesColor && material.blend != BlendMode::Opaque);
    switch (material.blend) {
    case BlendMode::Alpha:
        // Alpha has its own factors: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the
        // colour's factors it would stay at 0.5, as if the second layer covered nothing.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    // Additive and Multiply change the colours below but keep the target's alpha, as they cover
    // nothing.
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    case BlendMode::Opaque: break;
    }
    SetEnabled(GL_CULL_FACE, material.cull != CullMode::None);
    glCullFace(material.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    SetEnabled(GL_DEPTH_TEST, material.depthTest);
    // Behind draws just those parts that lie farther away than what is already there. Elsewhere
    // equal depth passes, so a surface can be drawn again over the depth that it laid down itself.
    glDepthFunc(pass == DrawPass::Behind ? GL_GREATER : GL_LEQUAL);
    // Blended surfaces write no depth, or they would hide what is drawn later behind them.
    // DepthOnly writes it whatever the blend mode. With the depth test off, OpenGL writes no
    // depth, whatever the mask says.
    const bool writesDepth =
        pass == DrawPass::DepthOnly ||
        (pass != DrawPass::Behind && writesColor && material.depthWrite && material.blend == BlendMode::Opaque);
    glDepthMask(writesDepth ? GL_TRUE : GL_FALSE);
    // A mark is 1, and a rim's mark 2.
    SetEnabled(GL_STENCIL_TEST, pass != DrawPass::Plain);
    switch (pass) {
    case DrawPass::Plain: break;
    case DrawPass::Mark:
        glStencilFunc(GL_ALWAYS, 1, 0xff);
        // The mark is set where the depth test passes too, so parts hidden by something nearer
        // leave none.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        break;
    case DrawPass::MarkRim:
        // The lowest bit alone is compared: where it is clear, nothing but a rim is marked.
        glStencilFunc(GL_EQUAL, 2, 0x01);
        // The reference 2 has a clear lowest bit, so stored values 0 and 2 pass and become 2,
        // while a 1 fails and stays.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        break;
    case DrawPass::Rim:
        glStencilFunc(GL_EQUAL, 2, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        break;
    case DrawPass::DepthOnly:
    case DrawPass::Unmarked:
    case DrawPass::Behind:
        // Only where nothing is marked.
        glStencilFunc(GL_GREATER, 1, 0xff);
        // The test asks for 1 > stored, which only 0 meets. Behind then writes 1, so where several
        // hidden triangles overlap, the first one drawn claims the pixel and it is blended once.
        glStencilOp(GL_KEEP, GL_KEEP, pass == DrawPass::Behind ? GL_REPLACE : GL_KEEP);
        break;
    }
}

void PointAttribute(GLuint location, Attribute attribute, std::size_t stride, std::size_t offset) {
    // A colour is four bytes, scaled to the range 0 to 1. Anything else is floats, counted from
    // its size: 12 bytes make 3. The attribute reads from the buffer that is bound to
    // `GL_ARRAY_BUFFER` at this moment.
    const bool color = attribute == Attribute::Color;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, color ? 4 : static_cast<GLint>(VertexBuffer::SizeOf(attribute) / sizeof(float)),
                          color ? GL_UNSIGNED_BYTE : GL_FLOAT, color ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                          std::bit_cast<const void*>(offset));
}

template <class T>
void Fill(GLenum kind, const GpuHandle& buffer, std::span<const T> data, GLenum usage) {
    // An index buffer's binding belongs to the bound vertex array, so the right array must be
    // bound before indices are filled. New storage replaces the old, and draws already queued keep
    // the data they were given.
    glBindBuffer(kind, buffer.Id());
    glBufferData(kind, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), usage);
}

/// A multisampled target can be averaged onto the screen only if both have the same colour format, and the screen is
/// not multisampled itself.
GLenum ScreenColorFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    std::array<GLint, 5> sizes{};
    constexpr std::array<GLenum, 4> channels{GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    for (std::size_t channel = 0; channel < channels.size(); ++channel)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channels[channel], &sizes[channel]);
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    // An error, a multisampled screen or an sRGB one gives 0, meaning that nothing can be averaged
    // straight onto it.
    if (glGetError() != GL_NO_ERROR || sampleBuffers != 0 || encoding != GL_LINEAR)
        return 0;
    if (sizes == std::array<GLint, 5>{8, 8, 8, 8, 0})
        return GL_RGBA8;
    if (sizes == std::array<GLint, 5>{8, 8, 8, 0, 0})
        return GL_RGB8;
    if (sizes == std::array<GLint, 5>{5, 6, 5, 0, 0})
        return GL_RGB565;
    return 0;
}

void BindFramebuffer(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // A scissor rectangle is set for one target. Left on, it would cut off clears and blits in the
    // next.
    glDisable(GL_SCISSOR_TEST);
}

} // namespace

// Needs a current OpenGL context. `garbage` is declared ahead of the other members because the
// programs and `Create` use it during this initialisation.
GlBackend::GlBackend(const Resources& resources)
    : programs(resources, garbage), instanceData(Create(GpuObject::Buffer)), white(Texture::Solid({})),
      whiteArray(Texture::FromBitmap(Bitmap(1, 1, Color32{}), {.layers = 1})) {
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    for (const std::string_view name : {"llvmpipe", "softpipe", "SwiftShader"})
        software = software || renderer.find(name) != std::string_view::npos;
    // The world is left-handed, so a triangle seen from the side that its normal points to runs clockwise.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    // Rows are uploaded without padding. At the default alignment of 4, an R8 texture 5 pixels
    // wide would be read as 8 bytes a row instead of 5, and its rows would slide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    screenFormat = ScreenColorFormat();
}

// Makes the name alone, without storage. The handle carries the garbage list along, so that
// deletion can wait for `EndFrame`.
GpuHandle GlBackend::Create(GpuObject kind) {
    GLuint id = 0;
    switch (kind) {
    case GpuObject::Texture: glGenTextures(1, &id); break;
    case GpuObject::Buffer: glGenBuffers(1, &id); break;
    case GpuObject::VertexArray: glGenVertexArrays(1, &id); break;
    case GpuObject::Framebuffer: glGenFramebuffers(1, &id); break;
    case GpuObject::Renderbuffer: glGenRenderbuffers(1, &id); break;
    case GpuObject::Program: id = glCreateProgram(); break;
    }
    return {garbage, kind, id};
}

// Fences are kept as bare pointers without a `GpuHandle`, so they are deleted by hand.
GlBackend::~GlBackend() {
    for (void* fence : framesInFlight)
        glDeleteSync(static_cast<GLsync>(fence));
}

// Call it once the frame's drawing has been issued: names on the garbage list may still have been
// in use by it. The fence placed afterwards signals when the device has finished all of this.
void GlBackend::EndFrame() {
    for (const auto& [kind, id] : *garbage) {
        switch (kind) {
        case GpuObject::Texture: glDeleteTextures(1, &id); break;
        case GpuObject::Buffer: glDeleteBuffers(1, &id); break;
        case GpuObject::VertexArray: glDeleteVertexArrays(1, &id); break;
        case GpuObject::Framebuffer: glDeleteFramebuffers(1, &id); break;
        case GpuObject::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
        case GpuObject::Program: glDeleteProgram(id); break;
        }
    }
    garbage->clear();

    // A device that can give no fence, having lost its context, has nothing left to wait for.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))
        framesInFlight.push_back(fence);
    // After frames 1 and 2 two fences are waiting. The end of frame 3 adds a third, so it waits
    // for frame 1.
    if (framesInFlight.size() > maxFramesInFlight) {
        auto* const oldest = static_cast<GLsync>(framesInFlight.front());
        framesInFlight.pop_front();
        // The flush bit sends the queued commands off, since a fence still sitting in the queue
        // would never signal. The result is not looked at: after a second the fence is dropped and
        // the game goes on.
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, frameWaitNanoseconds);
        glDeleteSync(oldest);
    }
}

// Attaches to the framebuffer that is bound, so the caller must bind its own first. Zero samples
// give an ordinary buffer.
GpuHandle GlBackend::AttachRenderbuffer(unsigned attachment, unsigned format, int width, int height, int samples) {
    GpuHandle buffer = Create(GpuObject::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    return buffer;
}

void GlBackend::TargetScreen(int width, int height) {
    BindFramebuffer(0, width, height);
}

void GlBackend::TargetTexture(const Texture& texture, int layer) {
    // Drawing is about to outdate the smaller levels. Clearing the flag spares `Bind` a rebuild
    // left over from earlier drawing, and setting it afterwards makes the next `Bind` rebuild them
    // from the new picture.
    texture.staleMipmaps = false;
    Bind(texture);
    texture.staleMipmaps = true;

    // The framebuffer is made once and kept with its texture. For an array the wanted layer is
    // attached anew on each call, while one depth buffer serves all its layers.
    const bool fresh = !texture.framebuffer;
    if (fresh)
        texture.framebuffer = Create(GpuObject::Framebuffer);
    BindFramebuffer(texture.framebuffer.Id(), texture.Width(), texture.Height());
    if (texture.settings.layers > 0)
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.handle.Id(), 0, layer);
    else if (fresh)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.handle.Id(), 0);
    if (fresh && texture.settings.depth) {
        texture.depthBuffer =
            AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, texture.Width(), texture.Height(), 0);
    }
    if (fresh && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The graphics driver cannot draw into the texture \"{}\"", texture.name);
}

void GlBackend::TargetMultisampled(int width, int height, int samples, bool forScreen) {
    const GLenum format = forScreen && screenFormat != 0 ? screenFormat : GL_RGBA8;
    const auto known = std::ranges::find_if(multisampled, [&](const MultisampledTarget& target) {
        return target.width == width && target.height == height && target.format == format;
    });
    if (known != multisampled.end()) {
        // Moves the target found to the end and keeps the order of the others: A, B, C becomes B,
        // C, A. Both resolving methods read the last entry, so the target in use must stand there.
        std::rotate(known, known + 1, multisampled.end());
        BindFramebuffer(multisampled.back().framebuffer.Id(), width, height);
        return;
    }
    // The first entry is the one used longest ago.
    if (multisampled.size() == multisampledTargetsKept)
        multisampled.erase(multisampled.begin());
    GpuHandle framebuffer = Create(GpuObject::Framebuffer);
    // Both renderbuffers below attach to the bound framebuffer, so binding has to come before
    // them.
    BindFramebuffer(framebuffer.Id(), width, height);
    multisampled.push_back(
        {width, height, format, std::move(framebuffer),
         AttachRenderbuffer(GL_COLOR_ATTACHMENT0, format, width, height, samples),
         AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height, samples)});
}

// The target in use must be an Rgba8 one of the texture's size: OpenGL ES averages samples only
// between equal rectangles and matching formats. If there is none, the texture simply becomes the
// target.
void GlBackend::Resolve(const Texture& texture) {
    TargetTexture(texture, 0);
    if (multisampled.empty())
        return;
    // `TargetTexture` bound the texture for reading and drawing alike. The reading side moves to
    // the multisampled target for the blit and back afterwards, so that `Read` gets the averaged
    // picture.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.back().framebuffer.Id());
    glBlitFramebuffer(0, 0, texture.Width(), texture.Height(), 0, 0, texture.Width(), texture.Height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture.framebuffer.Id());
}

void GlBackend::ResolveToScreen(int width, int height) {
    if (multisampled.empty())
        return TargetScreen(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.back().framebuffer.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // A driver that refuses after all is asked no more.
    if (!std::exchange(screenResolveChecked, true) && glGetError() != GL_NO_ERROR) {
        Log::Error("The graphics driver cannot average multisampled drawing onto the screen");
        // `CanResolveToScreen` is false from now on, and later targets are made in Rgba8 even if
        // asked for the screen.
        screenFormat = 0;
        multisampled.pop_back();
    }
    // Binds the screen for reading as well, which the blit had left on the multisampled target.
    TargetScreen(width, height);
}

void GlBackend::StopMultisampling() {
    multisampled.clear();
}

void GlBackend::SetScissor(const std::optional<Rect>& pixels) {
    SetEnabled(GL_SCISSOR_TEST, pixels.has_value());
    if (pixels) {
        // Edges are rounded, not sizes, so that neighbours meet without a gap or overlap: 0 to
        // 10.5 and 10.5 to 20 become 0 to 11 and 11 to 20. A rectangle turned inside out gets size
        // 0, since OpenGL rejects a negative one.
        const auto edge = [](float value) { return std::clamp(SaturateCast<int>(std::round(value)), 0, 1 << 15); };
        const int left = edge(pixels->min.x);
        const int bottom = edge(pixels->min.y);
        glScissor(left, bottom, std::max(edge(pixels->max.x) - left, 0), std::max(edge(pixels->max.y) - bottom, 0));
    }
}

void GlBackend::Clear(const std::optional<Color>& color) {
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    // Clearing obeys the write masks, and the last draw may have closed them. A scissor rectangle
    // still limits what is cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    const GLbitfield depth = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glClear(color ? GL_COLOR_BUFFER_BIT | depth : depth);
}

void GlBackend::Allocate(const Texture& texture) {
    const TextureSettings& settings = texture.settings;
    const GLenum kind = KindOf(texture);
    texture.handle = Create(GpuObject::Texture);
    glBindTexture(kind, texture.handle.Id());

    // OpenGL ES 3.0 does not promise linear filtering of 32-bit floats. A texture that asks for it
    // regardless counts as incomplete and reads as black, so this format gets nearest filtering
    // and a single level.
    const bool filterable = settings.format != TextureFormat::RgbaFloat;
    const bool mipmaps = settings.mipmaps && filterable;
    const auto longestSide = static_cast<unsigned>(std::max(settings.width, settings.height));
    // Counts the halvings down to 1: a longest side of 256 gives 9 levels, and so does 300. The
    // storage is fixed from here on and cannot be resized.
    const GLsizei levels = mipmaps ? static_cast<GLsizei>(std::bit_width(longestSide)) : 1;
    if (kind == GL_TEXTURE_2D)
        glTexStorage2D(kind, levels, FormatOf(texture).storage, settings.width, settings.height);
    else
        glTexStorage3D(kind, levels, FormatOf(texture).storage, settings.width, settings.height, settings.layers);
    const GLint filter = settings.filter == TextureFilter::Linear && filterable ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = settings.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);

    // New storage has undefined contents, so a texture without pixels is filled with zeros, layer
    // by layer from the same block.
    if (texture.pixels.empty()) {
        const std::vector<std::byte> zeros(texture.RowBytes() * static_cast<std::size_t>(settings.height));
        for (int layer = 0; layer < std::max(settings.layers, 1); ++layer)
            UploadRows(texture, layer, 0, settings.height, zeros.data());
    } else {
        // Uploads nothing yet. Marking all rows as stale leaves that to `Bind`, which goes on to
        // it directly after this method.
        texture.staleBegin = 0;
        texture.staleEnd = settings.height;
    }
}

// Binds to whichever texture unit is active, after bringing the device's copy up to date. Storage
// comes first, then stale rows, then regions, which win where they overlap the rows, and last the
// mipmaps, built once from the finished picture.
void GlBackend::Bind(const Texture& texture) {
    const TextureSettings& settings = texture.settings;
    if (!texture.handle)
        Allocate(texture);
    glBindTexture(KindOf(texture), texture.handle.Id());
    if (texture.staleBegin != texture.staleEnd) {
        for (int layer = 0; layer < std::max(settings.layers, 1); ++layer) {
            // Layers follow one another in `pixels`, and the same rows are stale in each. With a
            // height of 64 and stale rows from 10, layer 2 starts at row 2 * 64 + 10 = 138.
            const auto firstRow = static_cast<std::size_t>(layer * settings.height + texture.staleBegin);
            UploadRows(texture, layer, texture.staleBegin, texture.staleEnd - texture.staleBegin,
                       texture.pixels.data() + firstRow * texture.RowBytes());
        }
        texture.staleBegin = texture.staleEnd = 0;
        texture.staleMipmaps = true;
    }
    for (const Texture::Region& region : texture.regions) {
        UploadRect(texture, region.layer, {region.x, region.y}, {region.width, region.height}, region.bytes.data());
        texture.staleMipmaps = true;
    }
    texture.regions.clear();
    // Swapping with an empty vector gives the memory back, which `clear` would not.
    if (!texture.onDevice) {
        // The driver keeps its own copy.
        std::vector<std::byte>().swap(texture.pixels);
        texture.onDevice = true;
    }
    if (std::exchange(texture.staleMipmaps, false) && settings.mipmaps && settings.format != TextureFormat::RgbaFloat)
        glGenerateMipmap(KindOf(texture));
}

void GlBackend::Bind(const VertexBuffer& buffer) {
    const bool fresh = !buffer.vertexArray;
    if (fresh) {
        buffer.vertexArray = Create(GpuObject::VertexArray);
        buffer.vertexData = Create(GpuObject::Buffer);
        buffer.indexData = Create(GpuObject::Buffer);
    }
    glBindVertexArray(buffer.vertexArray.Id());
    // The exchange stands first so that it also runs for a fresh buffer. Otherwise the flag could
    // stay set, and the next bind would upload the vectors emptied below.
    if (std::exchange(buffer.stale, false) || fresh) {
        // The first fill counts as final, and the copies here are given up. A buffer filled again
        // is treated as changing, and its vectors keep their memory for the next fill.
        const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        Fill(GL_ARRAY_BUFFER, buffer.vertexData, std::span<const std::byte>(buffer.vertices), usage);
        Fill(GL_ELEMENT_ARRAY_BUFFER, buffer.indexData, std::span<const std::uint32_t>(buffer.indices), usage);
        if (fresh) {
            std::vector<std::byte>().swap(buffer.vertices);
            std::vector<std::uint32_t>().swap(buffer.indices);
        }
    }
    // The vertex array remembers these pointers, and they name the buffer and not its storage, so
    // later fills need no new ones. The vertex data is still bound from the fill above.
    if (fresh) {
        GLuint location = 0;
        std::size_t offset = 0;
        for (const Attribute attribute : buffer.layout) {
            PointAttribute(location++, attribute, buffer.stride, offset);
            offset += VertexBuffer::SizeOf(attribute);
        }
    }
}

// Changes the bound vertex array, so the vertex buffer must be bound first. The pointers are set
// on each call because each vertex array keeps its own. `instances` must not be empty.
void GlBackend::BindInstances(std::span<const DrawInstance> instances) {
    Fill(GL_ARRAY_BUFFER, instanceData, instances, GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (GLuint index = 0; index < instanceLocations; ++index) {
        const Attribute attribute = index < std::size(instances.front().rows) ? Attribute::Float4 : Attribute::Color;
        PointAttribute(firstInstanceLocation + index, attribute, sizeof(DrawInstance), offset);
        // Moves on once for each instance instead of once for each vertex.
        glVertexAttribDivisor(firstInstanceLocation + index, 1);
        offset += VertexBuffer::SizeOf(attribute);
    }
}

// `value` is null if nobody has set the uniform. Every `get_if` then gives null as well, and the
// fallbacks apply: a white texture, a zero vector or an identity matrix.
void GlBackend::SetUniform(const GlUniform& uniform, const ShaderValues::Value* value) {
    if (uniform.textureUnit >= 0) {
        const bool wantsArray = uniform.type == GL_SAMPLER_2D_ARRAY;
        const auto* texture = std::get_if<TexturePtr>(value);
        // An empty pointer, or a plain texture where the shader wants an array, or the reverse, is
        // replaced by white of the right kind.
        const bool fits = texture != nullptr && *texture && ((*texture)->settings.layers > 0) == wantsArray;
        // The unit must be chosen before `Bind`, which binds and uploads on the active one.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
        Bind(fits ? **texture : wantsArray ? *whiteArray : *white);
        glUniform1i(uniform.location, uniform.textureUnit);
        return;
    }
    if (const auto* array = std::get_if<std::vector<Vec4>>(value); array != nullptr && !array->empty()) {
        // Elements beyond the shader's own array length are left out.
        glUniform4fv(uniform.location, std::min(static_cast<GLsizei>(array->size()), uniform.count), &array->front().x);
        return;
    }
    const auto* matrix = std::get_if<Mat4>(value);
    const auto* stored = std::get_if<Vec4>(value);
    const Vec4 vector = stored != nullptr ? *stored : Vec4(0);
    const Mat4 identity(1);
    // The shader's type decides how much of the vector is used, so a `vec2` takes x and y and
    // ignores the rest.
    switch (uniform.type) {
    case GL_FLOAT: glUniform1f(uniform.location, vector.x); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &vector.x); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &vector.x); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &vector.x); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(uniform.location, SaturateCast<int>(vector.x)); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &(matrix ? *matrix : identity)[0].x); break;
    default: break;
    }
}

void GlBackend::Draw(const VertexBuffer& buffer, const Material& material, const DrawOptions& options,
                     const ShaderValues& globals) {
    const GlProgram& program = programs.Get(material);
    // A shader that failed to build has no handle, and what uses it is not drawn.
    if (!program.handle)
        return;
    glUseProgram(program.handle.Id());
    // Uniform values stay with the program, which several materials may share. Setting all of them
    // for each draw keeps one material's values out of the next.
    for (const GlUniform& uniform : program.uniforms) {
        if (!uniform.keyword.empty()) {
            glUniform1i(uniform.location, material.HasKeyword(uniform.keyword) ? 1 : 0);
            continue;
        }
        const ShaderValues::Value* value = nullptr;
        // The first to know the name wins: the draw's overrides, then the material, then the
        // globals.
        for (const ShaderValues* values : {options.overrides, &material.values, &globals})
            if (value == nullptr && values != nullptr)
                value = values->Find(uniform.name);
        SetUniform(uniform, value);
    }
    ApplyState(material, options.pass);
    Bind(buffer);

    const auto count = static_cast<GLsizei>(options.indexCount);
    // OpenGL wants an offset in bytes into the bound index buffer: index 6 becomes 24.
    const auto* first = std::bit_cast<const void*>(options.firstIndex * sizeof(std::uint32_t));
    if (options.instances.empty()) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, first);
    } else {
        BindInstances(options.instances);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, first,
                                static_cast<GLsizei>(options.instances.size()));
    }
}

// Reads the current target, which must not be multisampled, with the bottom row first. `pixels`
// needs room for width * height entries.
void GlBackend::Read(int width, int height, Color32* pixels) {
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// OpenGL ES promises floats just for targets with a floating-point format.
void GlBackend::Read(int width, int height, Vec4* pixels) {
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, pixels);
}

} // namespace tolvaris
