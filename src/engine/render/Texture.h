#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/GpuHandle.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace tolvaris {

class SceneValue;

enum class TextureFormat { Rgba8, R8, RHalf, RgbaFloat };
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

struct TextureSettings {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::Rgba8;
    /// 32-bit float textures are never filtered: phones cannot.
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    /// Rebuilt by themselves after every change.
    bool mipmaps = false;
    /// Above 0 the texture is an array (`sampler2DArray`).
    int layers = 0;
    /// Whether drawing into it has a depth buffer, as a camera needs.
    bool depth = false;
};

/// An image for shaders to sample; any plain texture can also be drawn into. It starts as zeros, needs no device to
/// exist and is uploaded when first used; from then on only the device holds its pixels, and a change waits in main
/// memory only until the next use. Row 0 is v = 0.
class Texture {
public:
    explicit Texture(const TextureSettings& textureSettings, std::string textureName = {});
    static std::shared_ptr<Texture> FromBitmap(const Bitmap& bitmap, TextureSettings textureSettings = {});
    /// One pixel of one colour.
    static std::shared_ptr<Texture> Solid(Color32 color);

    const TextureSettings& Settings() const { return settings; }
    int Width() const { return settings.width; }
    int Height() const { return settings.height; }

    /// Replaces a rectangle. A pixel is 4 bytes (Rgba8), 1 byte (R8), 1 float (RHalf) or 4 floats (RgbaFloat). Throws
    /// if the rectangle leaves the texture or the data has another size.
    void SetRegion(int x, int y, int width, int height, std::span<const std::byte> data, int layer = 0);
    /// Replaces a whole layer of an Rgba8 texture.
    void SetPixels(std::span<const Color32> colors, int layer = 0);
    std::string name;

    /// Notes that the screen shows it this many pixels on its longer side, so that whoever draws it can draw it
    /// again sharper once it is shown larger than it was drawn.
    void NoteShown(float pixels) const { largestShown = std::max(largestShown, pixels); }
    /// The most pixels on its longer side at which the screen has shown it; 0 where it has not been shown.
    float LargestShown() const { return largestShown; }

private:
    friend class GlBackend;

    std::size_t RowBytes() const;

    /// A change made once the device holds the texture.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int layer = 0;
        std::vector<std::byte> bytes;
    };

    TextureSettings settings;
    /// Every layer, until the texture is uploaded.
    mutable std::vector<std::byte> pixels;
    /// In the order made, for the next upload.
    mutable std::vector<Region> regions;
    mutable bool onDevice = false;
    /// The rows that the device has not seen yet, in any layer.
    mutable int staleBegin = 0;
    mutable int staleEnd = 0;
    mutable bool staleMipmaps = true;
    mutable GpuHandle handle;
    mutable GpuHandle framebuffer;
    mutable GpuHandle depthBuffer;
    mutable float largestShown = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// In a scene file: the path of a PNG file without its ending, or "#rrggbb" for one pixel.
void ReadSceneValue(const SceneValue& value, TexturePtr& target);
/// In a scene file: the path of a PNG file without its ending that holds an array of `layers` layers, one below the
/// other and layer 0 at the top.
TexturePtr ReadTextureArray(const SceneValue& value, int layers);

} // namespace tolvaris
