#include "game/art/lookups/ItemIcons.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBinding.h"
#include "engine/scene/SceneManager.h"
#include "game/art/heroes/ItemVisualsCollection.h"
#include "game/art/icons/IconStudio.h"

#include <array>
#include <optional>

namespace tolvaris {
namespace {

/// What the icon of one name shows: the look that the hero wears, or a model of its own.
struct ItemIconModel {
    std::string name;
    /// The key of an item's look, whose meshes are shown.
    std::string visual;
    /// Both meshes of the look, as a pair of boots; otherwise only the first.
    bool pair = false;
    /// A form of the hero's body that holds the meshes as the hero wears them; it is not drawn unless the pose shows
    /// it.
    Template<> form;
    /// The objects of the form that the look's main and secondary meshes are fastened to, as on the hero's body.
    std::vector<std::string> on;
    /// For what the hero does not wear as a mesh, such as a ring or a herb.
    Template<> model;
    IconPose pose;
};
BOOST_DESCRIBE_STRUCT(ItemIconModel, (), (name, visual, pair, form, on, model, pose))

struct ItemIconTable {
    std::vector<ItemIconModel> icons;
};
BOOST_DESCRIBE_STRUCT(ItemIconTable, (), (icons))

std::optional<ItemIconModel> RowOf(SceneManager& scenes, std::string_view name) {
    const auto table = scenes.GetAssets().Load<ItemIconTable>("data/ItemIconModels");
    const auto found = std::ranges::find(table->icons, name, &ItemIconModel::name);
    return found == table->icons.end() ? std::nullopt : std::optional(*found);
}

} // namespace

ItemIconSubject ItemIconSubjectOf(SceneManager& scenes, std::string_view name) {
    const std::optional<ItemIconModel> row = RowOf(scenes, name);
    if (!row)
        return {};
    if (row->model)
        return {.own = row->model};
    const auto visual = scenes.GetAssets().Load<ItemVisualsCollection>("data/ItemVisuals")->GetTyped(row->visual);
    if (!visual)
        return {};
    ItemIconSubject subject{.form = row->form};
    const std::array meshes{AnyTemplate(visual->mainMesh), AnyTemplate(visual->secondaryMesh)};
    for (std::size_t index = 0; index < meshes.size(); ++index) {
        if (!meshes[index] || !(subject.worn.empty() || row->pair))
            continue;
        // On a form, a mesh goes only where the form has an object for it.
        if (subject.form && index >= row->on.size())
            continue;
        subject.worn.push_back(meshes[index]);
        if (subject.form)
            subject.on.push_back(row->on[index]);
    }
    return subject;
}

Sprite LoadItemIcon(SceneManager& scenes, std::string_view name) {
    const std::string path = "ItemIcons/" + std::string(name);
    if (TexturePtr picture = scenes.System<RenderSystem>().Library().FindTexture(path))
        return Sprite(std::move(picture));
    IconStudio* const studio = IconStudio::Of(scenes);
    const std::optional<ItemIconModel> row = RowOf(scenes, name);
    if (!studio || !row)
        return Sprite();
    const ItemIconSubject subject = ItemIconSubjectOf(scenes, name);
    IconPose pose = row->pose;
    pose.rimmed = true;
    if (subject.own)
        return Sprite(studio->Picture(path, {subject.own}, pose));
    if (subject.worn.empty())
        return Sprite();
    if (!subject.form)
        return Sprite(studio->Picture(path, subject.worn, pose));
    // The form first, then each mesh on its object of the form.
    std::vector<AnyTemplate> models{subject.form};
    models.insert(models.end(), subject.worn.begin(), subject.worn.end());
    pose.on = subject.on;
    return Sprite(studio->Picture(path, models, pose));
}

} // namespace tolvaris
