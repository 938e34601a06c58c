#include "game/art/lookups/ItemIcons.h"

#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "json/JsonDocument.h"

namespace tolvaris {

Sprite LoadItemIcon(SceneManager& scenes, std::string_view name) {
    if (TexturePtr picture = scenes.System<RenderSystem>().Library().FindTexture("ItemIcons/" + std::string(name)))
        return Sprite(std::move(picture));
    JsonDocument document;
    const JsonView emoji = document.Parse(scenes.GetAssets().GetResources().Read("ItemIcons.json"))[name];
    return emoji.Exists() ? Sprite(std::string(emoji.AsString())) : Sprite();
}

} // namespace tolvaris
