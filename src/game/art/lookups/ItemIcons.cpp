#include "game/art/lookups/ItemIcons.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneManager.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/icons/IconStudio.h"

namespace tolvaris {
namespace {

/// What the icon of one name shows: the look that the hero wears, or a model of its own.
struct ItemIconModel {
    std::string name;
    /// The key of an item's look, whose meshes are shown.
    std::string visual;
    /// Both meshes of the look side by side, as a pair of boots; otherwise only the first.
    bool pair = false;
    /// For what the hero does not wear as a model, such as a ring or a herb.
    Template<> model;
    IconPose pose;
};
BOOST_DESCRIBE_STRUCT(ItemIconModel, (), (name, visual, pair, model, pose))

struct ItemIconModels {
    std::vector<ItemIconModel> icons;
};
BOOST_DESCRIBE_STRUCT(ItemIconModels, (), (icons))

std::vector<AnyTemplate> ModelsOf(SceneManager& scenes, const ItemIconModel& icon) {
    if (icon.model)
        return {icon.model};
    const auto visual = scenes.GetAssets().Load<ItemVisualsCollection>("data/ItemVisuals")->GetTyped(icon.visual);
    if (!visual)
        return {};
    std::vector<AnyTemplate> models;
    for (const AnyTemplate& mesh : {AnyTemplate(visual->mainMesh), AnyTemplate(visual->secondaryMesh)})
        if (mesh && (models.empty() || icon.pair))
            models.push_back(mesh);
    return models;
}

} // namespace

Sprite LoadItemIcon(SceneManager& scenes, std::string_view name) {
    const std::string path = "ItemIcons/" + std::string(name);
    if (TexturePtr picture = scenes.System<RenderSystem>().Library().FindTexture(path))
        return Sprite(std::move(picture));
    IconStudio* const studio = IconStudio::Of(scenes);
    const auto table = scenes.GetAssets().Load<ItemIconModels>("data/ItemIconModels");
    const auto found = std::ranges::find(table->icons, name, &ItemIconModel::name);
    if (!studio || found == table->icons.end())
        return Sprite();
    const std::vector<AnyTemplate> models = ModelsOf(scenes, *found);
    return models.empty() ? Sprite() : Sprite(studio->Picture(path, models, found->pose));
}

} // namespace tolvaris
