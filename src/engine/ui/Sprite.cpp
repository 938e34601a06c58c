#include "engine/ui/Sprite.h"

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneValue.h"

namespace tolvaris {

void ReadSceneValue(const SceneValue& value, Sprite& target) {
    const std::string& text = value.Text();
    const Resources& resources = value.GetAssets().GetResources();
    if (!text.ends_with(".png"))
        target = Sprite(text);
    else if (resources.Exists(text))
        target = Sprite(Texture::FromBitmap(Bitmap::FromPng(resources.Read(text)), {.mipmaps = true}));
    else
        value.Fail("there is no such picture");
}

} // namespace tolvaris
