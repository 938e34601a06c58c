/*
 * Reads a sprite from the text of a scene file, trying a picture's name first, then a symbol, then
 * a PNG file.
 */
#include "engine/ui/Sprite.h"

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneValue.h"

namespace tolvaris {

void ReadSceneValue(const SceneValue& value, Sprite& target) {
    const std::string& text = value.Text();
    const Resources& resources = value.GetAssets().GetResources();
    if (SpriteNames::IsName(text)) {
        const SpriteNames* const names = value.GetAssets().Scenes().FindSystemIfAny<SpriteNames>();
        // Without a SpriteNames system the name quietly gives an empty sprite; with one, an empty
        // answer is an error.
        target = names ? names->Find(text) : Sprite();
        if (names && !target)
            value.Fail("there is no picture of this name");
    } else if (!text.ends_with(".png"))
        target = Sprite(text);
    else if (resources.Exists(text))
        target = Sprite(Texture::FromBitmap(Bitmap::FromPng(resources.Read(text)), {.mipmaps = true}));
    else
        value.Fail("there is no such picture");
}

// Accepts "Icons/Gold" but not "/", "Icons/" or "Icons/Gold.png". Only an ASCII letter may come
// first, so an emoji or arrow stays a symbol.
bool SpriteNames::IsName(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const std::size_t slash = text.find('/');
    return !text.empty() && isLetter(text.front()) && slash != std::string_view::npos && slash + 1 < text.size() &&
           !text.ends_with(".png");
}

} // namespace tolvaris
