// How scene files name materials and textures.

#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

namespace tolvaris {

BOOST_DESCRIBE_ENUM(BlendMode, Opaque, Alpha, Premultiplied, Additive, Multiply)
BOOST_DESCRIBE_ENUM(CullMode, Back, Front, None)

namespace {

struct ValueRecord {
    std::string name;
    std::optional<Vec4> number;
    std::optional<Color> color;
    TexturePtr texture;
};
BOOST_DESCRIBE_STRUCT(ValueRecord, (), (name, number, color, texture))

struct MaterialRecord : Material {
    // The values as written in the file; OnLoaded moves their meaning into the material's own
    // values, which outlast the record.
    std::vector<ValueRecord> value;

    // A texture wins over a colour and a colour over a number; an entry with none of them becomes
    // a zero vector.
    void OnLoaded() {
        for (const ValueRecord& entry : value)
            if (entry.texture)
                values.SetTexture(entry.name, entry.texture);
            else
                values.SetVector(entry.name, entry.color ? entry.color->ToVec4() : entry.number.value_or(Vec4(0)));
    }
};
// Only the members listed are described, Material's own among them, so a new field must be added
// here before code that goes by the description can see it.
BOOST_DESCRIBE_STRUCT(MaterialRecord, (), (name, shader, blend, cull, depthTest, depthWrite, keywords, value))

RenderLibrary& LibraryOf(const SceneValue& value) {
    return value.GetAssets().Scenes().System<RenderSystem>().Library();
}

} // namespace

void ReadSceneValue(const SceneValue& value, MaterialPtr& target) {
    // An element without text spells out a material of its own, and anything else names one of the
    // library's. Copying to a plain Material drops the record's list, so its entries must already
    // be in the material's values.
    if (value.IsElement() && value.Text().empty())
        target = std::make_shared<Material>(ReadAs<MaterialRecord>(value));
    else if (!(target = LibraryOf(value).FindMaterial(value.Text())))
        value.Fail("there is no such material");
}

void ReadSceneValue(const SceneValue& value, TexturePtr& target) {
    // A colour stands for a texture of that one colour, made anew at each reading rather than
    // shared.
    if (value.Text().starts_with('#'))
        target = Texture::Solid(ToColor32(ReadAs<Color>(value)));
    else if (!(target = LibraryOf(value).FindTexture(value.Text())))
        value.Fail("there is no such texture");
}

TexturePtr ReadTextureArray(const SceneValue& value, int layers) {
    TexturePtr array;
    // A wrong layer count is thrown as a FormatError without knowledge of the scene value; it is
    // passed on through Fail like the other errors here.
    try {
        array = LibraryOf(value).FindTextureArray(value.Text(), layers);
    } catch (const FormatError& error) {
        value.Fail(error.what());
    }
    if (!array)
        value.Fail("there is no such texture");
    return array;
}

// Materials are held for as long as their entry in the map stays, and one name gives the same
// object to everyone: changing it changes it for all holders. A name that is not found is not
// remembered.
MaterialPtr RenderLibrary::FindMaterial(std::string_view name) {
    if (const auto known = materials.find(name); known != materials.end())
        return known->second;
    const std::string path = "materials/" + std::string(name);
    if (!assets.Has(path))
        return nullptr;
    // A copy, so that naming it leaves the loaded record as it was.
    const auto material = std::make_shared<Material>(*assets.Load<MaterialRecord>(path));
    material->name = name;
    return materials[std::string(name)] = material;
}

TexturePtr RenderLibrary::FindTexture(std::string_view path) {
    const std::string file = std::string(path) + ".png";
    if (!assets.GetResources().Exists(file))
        return nullptr;
    // Held weakly: while someone uses the texture it is shared, and after the last holder lets go
    // the next call reads the file again.
    std::weak_ptr<Texture>& known = textures[file];
    TexturePtr texture = known.lock();
    if (!texture) {
        known = texture = Texture::FromBitmap(Bitmap::FromPng(assets.GetResources().Read(file)), {.mipmaps = true});
        texture->name = path;
    }
    return texture;
}

TexturePtr RenderLibrary::FindTextureArray(std::string_view path, int layers) {
    const std::string file = std::string(path) + ".png";
    if (!assets.GetResources().Exists(file))
        return nullptr;
    // The layer count is part of the key, since the same image cut into 4 or 8 layers gives
    // different arrays.
    std::weak_ptr<Texture>& known = textureArrays[{file, layers}];
    if (TexturePtr array = known.lock())
        return array;
    const Bitmap stack = Bitmap::FromPng(assets.GetResources().Read(file));
    // Testing for less than 1 first keeps the remainder from dividing by zero. An image 256 high
    // splits into 4 layers of 64, but not into 3.
    if (layers < 1 || stack.height % layers != 0)
        throw FormatError(
            fmt::format("{} is {} pixels high, which {} layers do not share", file, stack.height, layers));
    const int height = stack.height / layers;
    const auto array = std::make_shared<Texture>(
        TextureSettings{.width = stack.width, .height = height, .layers = layers}, std::string(path));
    // A bitmap's rows run from the bottom up, so layer 0 is the last of the bands.
    const auto band = static_cast<std::ptrdiff_t>(height) * stack.width;
    for (int layer = 0; layer < layers; ++layer) {
        // With 3 layers, layer 0 starts two bands in and layer 2 at the first pixel.
        const auto first = stack.pixels.begin() + (layers - 1 - layer) * band;
        array->SetPixels(std::span(first, first + band), layer);
    }
    // Remembered only once every layer is filled, so a failure on the way leaves no partial array
    // to be found.
    known = array;
    return array;
}

} // namespace tolvaris
