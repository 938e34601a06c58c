#include "game/art/lookups/ItemIcons.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneManager.h"

namespace tolvaris {
namespace {

struct NamedIcon {
    std::string name;
    Sprite sprite;
};
BOOST_DESCRIBE_STRUCT(NamedIcon, (), (name, sprite))

struct ItemIcons {
    std::vector<NamedIcon> icons;
};
BOOST_DESCRIBE_STRUCT(ItemIcons, (), (icons))

} // namespace

Sprite LoadItemIcon(SceneManager& scenes, std::string_view name) {
    if (TexturePtr picture = scenes.System<RenderSystem>().Library().FindTexture("ItemIcons/" + std::string(name)))
        return Sprite(std::move(picture));
    const auto table = scenes.GetAssets().Load<ItemIcons>("data/ItemIcons");
    const auto found = std::ranges::find(table->icons, name, &NamedIcon::name);
    return found != table->icons.end() ? found->sprite : Sprite();
}

} // namespace tolvaris
